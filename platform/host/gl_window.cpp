/*
 * Opens an SDL window, or an offscreen surface, with a GL ES 3.0 context, and releases both again.
 * Open builds the object step by step, and the destructor undoes just the steps that were reached,
 * so an early return at any point cleans up after itself. CreateContext serves both the first
 * context and RecreateContext, which keeps the window.
 */
#include "platform/host/gl_window.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string* error) {
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->_offscreen = options.offscreen;
    // Copies SDL's error text while returning, before the half-built window is destroyed and its
    // SDL calls can replace that text.
    auto fail = [&](const std::string& what) -> std::unique_ptr<GlWindow> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // The hint matters only while the video subsystem starts; resetting it keeps the offscreen
    // choice from leaking into a later start.
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started)
        return fail(options.offscreen ? "cannot start SDL's offscreen video" : "no display");
    // Set only after a successful start, so the destructor's quit balances exactly one init.
    window->_videoStarted = true;
    if (!options.offscreen) {
        // Without a display SDL falls back to a driver that shows nothing.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (name == "offscreen" || name == "dummy") {
            if (error) *error = "no display (SDL found only its " + name + " video driver)";
            return nullptr;
        }
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own target
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->_window) return fail("cannot open a window");
    if (!window->CreateContext(error)) return nullptr;
    return window;
}

GlWindow::~GlWindow() {
    // Reverse order of creation: the context goes before its window, and the window before the
    // video subsystem.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GlWindow::CreateContext(std::string* error) {
    _context = SDL_GL_CreateContext(_window);
    // When only making it current fails, _context stays set and is deleted later by the destructor
    // or RecreateContext.
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) {
        if (error) *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool GlWindow::MakeCurrent() {
    return _context && SDL_GL_MakeCurrent(_window, _context) == 0;
}

bool GlWindow::RecreateContext(std::string* error) {
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    return CreateContext(error);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

void GlWindow::SetVSync(bool on) {
    // The swap interval applies to the current context, so it has to be set again after
    // RecreateContext.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::Sizes(int& windowWidth, int& windowHeight, int& drawableWidth,
                     int& drawableHeight) const {
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
}

}  // namespace engine
