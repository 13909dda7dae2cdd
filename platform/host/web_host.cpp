// The web page's host. The window host (gl_host.cpp) draws into the page's
// canvas through SDL's emscripten backend, which also sizes the canvas to its
// CSS box × the pixel ratio and turns the page's touches into SDL touches;
// this wrapper adds what only a page has:
//  - the page's lifecycle: leaving the tab or locking the phone hides the page
//    (`visibilitychange`); the game then pauses as in the desktop's background,
//    and the first frame back is a paused one, so the time away never reaches
//    the game as one long frame;
//  - the browser's storage: the preference store's file lives in IndexedDB
//    (web/storage.js); after every transaction the store made durable, and
//    when the page is hidden, the file is copied there;
//  - the pixel-ratio cap (web/page_library.js): a canvas at 3× a phone's CSS
//    pixels is nine times the work of 1×; while frames come slower than the
//    budget the cap steps down, and SDL re-sizes the canvas.
// Web builds only; on the desktop this file is empty.

#ifdef __EMSCRIPTEN__

#include "platform/host/web_host_internal.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "platform/audio/audio.h"
#include "platform/log.h"
#include "platform/prefs/player_prefs.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The cap's steps, from the sharpest; the page starts at the first.
constexpr std::array kPixelRatioSteps = {3.0, 2.0, 1.5, 1.0};
// A frame interval above this, on average over a window, asks for a lower cap
// (40 frames per second; browsers pace at the display's rate otherwise).
constexpr double kFrameBudgetSeconds = 1.0 / 40.0;
constexpr double kMeasureWindowSeconds = 2.0;
// Longer intervals are loading steps or the page coming back, not drawing.
constexpr double kIgnoredIntervalSeconds = 0.25;

void SaveToBrowserStorage() {
    EM_ASM({ Module.ridgefireStorage.save(); });
}

class PageHost final : public Host {
public:
    explicit PageHost(std::unique_ptr<Host> window, const PageRequest& request)
        : _window(std::move(window)), _request(request) {
        emscripten_set_visibilitychange_callback(this, false, &PageHost::OnVisibilityChange);
        PlayerPrefs::SetCommitObserver(SaveToBrowserStorage);
    }
    ~PageHost() override {
        PlayerPrefs::SetCommitObserver({});
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    }

    bool PollEvents(InputState& input) override {
        ApplyPixelRatio();
        const bool running = _window->PollEvents(input);
        if (_pausedFrames > 0) --_pausedFrames;
        return running;
    }
    void Render(Scene& scene) override {
        if (IsPaused()) return;
        _window->Render(scene);
        MeasureFrame();
    }
    bool SaveScreenshot(const std::filesystem::path& file) override {
        return _window->SaveScreenshot(file);
    }
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const override {
        return _window->ReadFrame(rgba, width, height);
    }
    bool IsPaused() const override { return _hidden || _pausedFrames > 0 || _window->IsPaused(); }
    int DrawCalls() const override { return _window->DrawCalls(); }
    int Width() const override { return _window->Width(); }
    int Height() const override { return _window->Height(); }
    bool IsHeadless() const override { return _window->IsHeadless(); }
    bool UsesFixedFrameTime() const override {
        return _request.fixedFrameTime || _window->UsesFixedFrameTime();
    }

private:
    static EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event,
                                      void* data) {
        static_cast<PageHost*>(data)->SetHidden(event->hidden);
        return false;
    }

    // Called from the page's event, between frames: sounds stop at once.
    void SetHidden(bool hidden) {
        if (hidden == _hidden) return;
        _hidden = hidden;
        if (hidden) {
            // The browser may end a hidden page: one more try for saves that
            // wait, and what is saved goes to the browser's storage.
            PlayerPrefs::RetryNow();
            SaveToBrowserStorage();
            Audio::PauseAll();
        } else {
            Audio::ResumeAll();
            _pausedFrames = 1;
            _measureStart = {};
        }
    }

    void MeasureFrame() {
        const Clock::time_point now = Clock::now();
        if (_measureStart == Clock::time_point{}) {
            _measureStart = _lastFrame = now;
            _measuredSeconds = 0.0;
            _measuredFrames = 0;
            return;
        }
        const double interval = std::chrono::duration<double>(now - _lastFrame).count();
        _lastFrame = now;
        if (interval < kIgnoredIntervalSeconds) {
            _measuredSeconds += interval;
            ++_measuredFrames;
        }
        if (std::chrono::duration<double>(now - _measureStart).count() < kMeasureWindowSeconds) return;
        const bool slow = _measuredFrames > 0 && _measuredSeconds / _measuredFrames > kFrameBudgetSeconds;
        _measureStart = {};
        if (slow && _ratioStep + 1 < kPixelRatioSteps.size()) _ratioPending = true;
    }

    // At the start of a frame: re-sizing clears the canvas, so the frame that
    // follows draws at the new size before the browser shows it. Never while
    // a finger is down or a touch waits in the queue: its position would be
    // read against the old size (and a drag would change resolution midway).
    void ApplyPixelRatio() {
        if (!_ratioPending || PointerBusy()) return;
        _ratioPending = false;
        ++_ratioStep;
        const double ratio = kPixelRatioSteps[_ratioStep];
        char text[80];
        std::snprintf(text, sizeof text, "page: frames are slow; drawing at %.1fx the CSS pixels", ratio);
        Log::Info(text);
        // SDL's resize handler reads the ratio again, re-sizes the canvas and
        // queues the size change the window host reads in this poll.
        EM_ASM({
            Module.ridgefire.maxPixelRatio = $0;
            window.dispatchEvent(new Event('resize'));
        }, ratio);
    }

    static bool PointerBusy() {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0) return true;
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERMOTION) > 0) return true;
        for (int device = 0; device < SDL_GetNumTouchDevices(); ++device) {
            if (SDL_GetNumTouchFingers(SDL_GetTouchDevice(device)) > 0) return true;
        }
        return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    }

    std::unique_ptr<Host> _window;
    PageRequest _request;
    bool _hidden = false;
    int _pausedFrames = 0;
    size_t _ratioStep = 0;
    bool _ratioPending = false;
    Clock::time_point _measureStart{};
    Clock::time_point _lastFrame{};
    double _measuredSeconds = 0.0;
    int _measuredFrames = 0;
};

}  // namespace

PageRequest ReadPageRequest() {
    PageRequest request;
    request.showFrameStats = EM_ASM_INT({ return Module.ridgefire && Module.ridgefire.showStats ? 1 : 0; });
    request.fixedFrameTime = EM_ASM_INT({ return Module.ridgefire && Module.ridgefire.fixedFrameTime ? 1 : 0; });
    return request;
}

std::unique_ptr<Host> CreatePageHost(std::unique_ptr<Host> window, const PageRequest& request) {
    if (!window) return nullptr;
    return std::make_unique<PageHost>(std::move(window), request);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
