#include "platform/host/host.h"
#include "platform/host/web_host_internal.h"
#include "platform/input/input_state.h"

namespace engine {
namespace {

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(const HostOptions& options)
        : _width(options.width), _height(options.height) {}

    /// Reports its nominal screen, so the interface is laid out as in a window of that size.
    bool PollEvents(InputState& input) override {
        input.SetScreenSize(_width, _height);
        return true;
    }
    void Render(Scene&) override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool IsHeadless() const override { return true; }

private:
    int _width;
    int _height;
};

}  // namespace

std::unique_ptr<Host> CreateHeadlessHost(const HostOptions& options) {
#ifdef __EMSCRIPTEN__
    // In a web page (?headless=1) it still lives the page's life and saves to its storage.
    return CreatePageHost(std::make_unique<HeadlessHost>(options), ReadPageRequest());
#else
    return std::make_unique<HeadlessHost>(options);
#endif
}

}  // namespace engine
