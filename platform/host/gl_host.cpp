// The window and offscreen hosts: a GlWindow with the renderer, the interface
// pass, the developer overlay (F3), screenshots (F12, into the data folder)
// and the app lifecycle of phones (paused in the background, a lost GL
// context rebuilt on return).

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/host/dev_overlay_internal.h"
#include "platform/host/gl_window.h"
#include "platform/host/host.h"
#include "platform/host/screenshot.h"
#include "platform/host/sdl_input_internal.h"
#include "platform/host/web_host_internal.h"
#include "platform/input/input_state.h"
#include "platform/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "platform/ui/ui_render.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// While in the background, wait this long for events between checks instead of spinning.
constexpr int kBackgroundWaitMs = 100;

// Serves both the window and the offscreen host; Open() takes the difference as a flag.
// PollEvents() stamps _frameStart and Render() measures the frame's work from it, so each frame
// must poll first and then render. The private constructor leaves the host without a window, and
// Create() hands out only hosts whose Open() succeeded.
class GlHost final : public Host {
public:
    static std::unique_ptr<Host> Create(const HostOptions& options, bool offscreen,
                                        std::string* error);
    ~GlHost() override;

    bool PollEvents(InputState& input) override;
    void Render(Scene& scene) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const override {
        return _renderer->ReadFrame(rgba, width, height);
    }
    bool IsPaused() const override { return _paused; }
    int DrawCalls() const override { return _drawCalls; }
    int Width() const override { return _drawableWidth; }
    int Height() const override { return _drawableHeight; }
    bool UsesFixedFrameTime() const override { return _window->IsOffscreen(); }

private:
    explicit GlHost(const HostOptions& options) : _options(options) {}
    bool Open(bool offscreen, std::string* error);
    void UpdateSize();
    void Handle(const SDL_Event& event, InputState& input, bool& quit);
    void EnterBackground();
    void EnterForeground();
    void SaveRequestedScreenshot();

    HostOptions _options;
    // Declared before _renderer and _overlay: members are destroyed in reverse order, so the
    // window outlives both.
    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<DevOverlay> _overlay = std::make_unique<DevOverlay>();
    SdlInputTranslator _translator;
    // True only when this host opened the device itself. An offscreen host leaves it false, so its
    // destructor never closes sound that something else opened.
    bool _ownsAudio = false;
    bool _paused = false;
    bool _screenshotRequested = false;
    // UpdateSize() has no InputState at hand, so it clears this flag and the next PollEvents()
    // passes the size on.
    bool _sizeKnownToInput = false;
    int _drawCalls = 0;
    bool _ownsHaptics = false;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    Clock::time_point _frameStart = Clock::now();
    Clock::time_point _lastRender = Clock::now();
};

std::unique_ptr<Host> GlHost::Create(const HostOptions& options, bool offscreen,
                                     std::string* error) {
    // The constructor is private, which std::make_unique cannot reach. When Open() fails, the
    // half-built host is destroyed here, so the destructor must cope with members that are still
    // null.
    std::unique_ptr<GlHost> host(new GlHost(options));
    if (!host->Open(offscreen, error)) return nullptr;
    return host;
}

bool GlHost::Open(bool offscreen, std::string* error) {
    // Phones hold the game upright; the mouse must not also arrive as touches.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as a key event instead of closing the activity. Like the
    // other hints, it is set before the window exists.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    GlWindowOptions windowOptions;
    windowOptions.width = _options.width;
    windowOptions.height = _options.height;
    windowOptions.offscreen = offscreen;
    windowOptions.fullscreen = _options.fullscreen;
    windowOptions.title = _options.title;
    _window = GlWindow::Open(windowOptions, error);
    if (!_window) return false;
    // An offscreen surface has no display to wait for, so its swaps should not be held to a
    // refresh rate.
    _window->SetVSync(!offscreen);
    RendererOptions rendererOptions;
    rendererOptions.msaaSamples = _options.msaaSamples;
    // Needs a current GL context, which GlWindow::Open() has just made; the order of the two
    // cannot change.
    _renderer = Renderer::Create(rendererOptions, error);
    if (!_renderer) return false;
    if (!offscreen) {
        _ownsAudio = Audio::OpenDevice();
        // Pulses reach a vibrator where the device has one; otherwise they are recorded only.
        _ownsHaptics = Haptics::OpenDevice();
    }
    if (_options.showOverlay) _overlay->Toggle();
    // The first size is asked for here and does not depend on a resize event. Until this runs the
    // drawable counts as 0 x 0.
    UpdateSize();
    return true;
}

GlHost::~GlHost() {
    // GL objects go while their context is still there.
    if (_window && _window->MakeCurrent()) {
        _renderer.reset();
        _overlay.reset();
        ReleaseUserInterfaceGraphics(false);
    }
    if (_ownsAudio) Audio::Close();
    if (_ownsHaptics) Haptics::CloseDevice();
}

// Events come in window points while rendering works in pixels. A 540 x 960 window on a 2x display
// has a 1080 x 1920 drawable: Width() and Height() report the latter, and the translator gets both
// sizes to convert between them.
void GlHost::UpdateSize() {
    int windowWidth = 0, windowHeight = 0;
    _window->Sizes(windowWidth, windowHeight, _drawableWidth, _drawableHeight);
    _translator.SetWindowSize(windowWidth, windowHeight, _drawableWidth, _drawableHeight);
    _sizeKnownToInput = false;
}

bool GlHost::PollEvents(InputState& input) {
    _frameStart = Clock::now();
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input, quit);
    // The wait ends early when an event comes, so a return to the foreground is handled at once.
    // It takes one event; others stay queued for the next poll. After a quit there is no wait, so
    // leaving is not delayed.
    if (_paused && !quit && SDL_WaitEventTimeout(&event, kBackgroundWaitMs))
        Handle(event, input, quit);
    // Done after the events, so a resize seen in this poll reaches the input in the same poll.
    // Several resizes in one poll lead to a single call with the last size.
    if (!_sizeKnownToInput) {
        input.SetScreenSize(_drawableWidth, _drawableHeight);
        _sizeKnownToInput = true;
    }
    return !quit;
}

// Picks out what concerns the host, then passes every event on to the translator, so F3 and F12
// also reach the input state. `quit` is only ever set here, never cleared, so later events in the
// same poll cannot undo it.
void GlHost::Handle(const SDL_Event& event, InputState& input, bool& quit) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The system may end the game in the background: one more try for
            // saves that wait (a busy or failing disk).
            PlayerPrefs::RetryNow();
            EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            EnterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats; without this check, holding F3 would flip the overlay on
            // and off.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F3) _overlay->Toggle();
            // Only a request: the pixels are read in Render(), once the frame is complete.
            if (event.key.keysym.sym == SDLK_F12) _screenshotRequested = true;
            break;
        default:
            break;
    }
    _translator.Translate(event, input);
}

void GlHost::EnterBackground() {
    if (_paused) return;
    // Nothing to flush: the preference store commits every write when it is made.
    _paused = true;
    Audio::PauseAll();
}

void GlHost::EnterForeground() {
    // A foreground event without a background before it changes nothing, so audio is resumed only
    // after this host paused it.
    if (!_paused) return;
    _paused = false;
    if (!_window->MakeCurrent()) {
        // The context went with the background: make a new one and let the
        // renderer and the interface rebuild from their CPU copies.
        Log::Info("host: the GL context was lost; rebuilding it");
        // All three are told before the new context is made. GL object names belong to the context
        // that created them; one kept past this point could name a different object in the new
        // context.
        _renderer->OnContextLost();
        ReleaseUserInterfaceGraphics(true);
        _overlay->Abandon();
        std::string error;
        if (!_window->RecreateContext(&error)) Log::Error("host: " + error);
    }
    Audio::ResumeAll();
}

void GlHost::Render(Scene& scene) {
    if (_paused) return;
    const int width = _drawableWidth, height = _drawableHeight;
    _renderer->RenderScene(scene, width, height);
    const FrameView& view = _renderer->View();
    UiFrame frame;
    frame.width = width;
    frame.height = height;
    frame.viewProjection = view.viewProjection;
    frame.hasCamera = view.hasCamera;
    const int interfaceCalls = RenderUserInterface(scene, frame);
    const Clock::time_point now = Clock::now();
    // The first value is the interval between two renders, the second the work since PollEvents()
    // began. At 60 Hz with vertical sync they might be 16.7 ms and 5 ms. The overlay's own drawing
    // and the swap come later and are not in the second value.
    _overlay->AddFrame(std::chrono::duration<double>(now - _lastRender).count(),
                       std::chrono::duration<double>(now - _frameStart).count());
    _lastRender = now;
    // The overlay shows the previous frame's total, because this frame's includes the overlay's
    // own calls, known only after it has drawn. With 120 scene, 14 interface and 1 overlay calls,
    // the next frame shows 135.
    const int overlayCalls = _overlay->Draw(width, height, _drawCalls);
    _renderer->Present(width, height);
    _drawCalls = _renderer->Stats().drawCalls + interfaceCalls + overlayCalls;
    // Before Swap(), while the frame just drawn, with interface and overlay, is still the current
    // one.
    if (_screenshotRequested) SaveRequestedScreenshot();
    _window->Swap();
}

void GlHost::SaveRequestedScreenshot() {
    // Cleared first, so a save that fails or has no folder is not tried again on each following
    // frame.
    _screenshotRequested = false;
    if (_options.screenshotDir.empty()) return;
    const std::filesystem::path file =
        NextScreenshotPath(_options.screenshotDir, std::time(nullptr));
    if (SaveScreenshot(file)) Log::Info("screenshot saved: " + file.string());
}

// Returns false without a log line when there is no frame to read; a failed write is logged with
// its reason.
bool GlHost::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!ReadFrame(pixels, width, height)) return false;
    std::string error;
    if (!WritePng(file, width, height, pixels, &error)) {
        Log::Error("screenshot: " + error);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Host> CreateWindowHost(const HostOptions& options, std::string* error) {
#ifdef __EMSCRIPTEN__
    // In a web page the window is the page's canvas.
    const PageRequest request = ReadPageRequest();
    HostOptions pageOptions = options;
    // Either side can turn the overlay on; the page cannot turn off what the options ask for. If
    // Create() fails, its null passes through CreatePageHost() and the caller still sees null.
    pageOptions.showOverlay = pageOptions.showOverlay || request.showFrameStats;
    return CreatePageHost(GlHost::Create(pageOptions, false, error), request);
#else
    return GlHost::Create(options, false, error);
#endif
}

std::unique_ptr<Host> CreateOffscreenHost(const HostOptions& options, std::string* error) {
    return GlHost::Create(options, true, error);
}

}  // namespace engine
