#pragma once
// GlWindow: an SDL window — or a surface of SDL's offscreen video driver,
// which renders for real through EGL with no display — with a current
// GL ES 3.0 context. The GL hosts stand on it; tests and benchmarks use it to
// drive the renderer directly.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct GlWindowOptions {
    int width = 540;
    int height = 960;
    bool offscreen = false;
    bool fullscreen = false;  // windows only
    bool resizable = true;    // windows only
    std::string title = "Ridgefire";
};

class GlWindow {
public:
    /// Starts SDL's video (the offscreen driver when asked), opens the window
    /// and makes its context current. Null with a message when it cannot.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// False when the context is gone (phones may drop it in the background).
    bool MakeCurrent();
    /// Deletes the context and makes a new one, current.
    bool RecreateContext(std::string* error);
    void Swap();
    /// Vertical sync on or off (ignored where unsupported).
    void SetVSync(bool on);

    /// The window in points and its drawable in pixels (they differ on high-DPI screens).
    void Sizes(int& windowWidth, int& windowHeight, int& drawableWidth, int& drawableHeight) const;
    bool IsOffscreen() const { return _offscreen; }
    SDL_Window* Handle() const { return _window; }

private:
    GlWindow() = default;
    bool CreateContext(std::string* error);

    bool _offscreen = false;
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
};

}  // namespace engine
