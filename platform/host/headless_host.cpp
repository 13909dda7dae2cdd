#include "platform/host/host.h"

namespace engine {
namespace {

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(const HostOptions& options) : _width(options.width), _height(options.height) {}

    bool PollEvents(InputState&) override { return true; }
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
    return std::make_unique<HeadlessHost>(options);
}

}  // namespace engine
