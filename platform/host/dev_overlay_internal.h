#pragma once
// The developer overlay (F3, or the page's ?stats=1): frames per second, frame
// time and draw calls at the left edge just below mid-height, in a small
// built-in bitmap font so it works whatever content is loaded. Drawn by the GL
// hosts over the finished frame.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DevOverlay {
public:
    DevOverlay() = default;
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    void Toggle() { _visible = !_visible; }
    bool Visible() const { return _visible; }

    /// One frame: seconds since the previous one, and seconds of work in it.
    void AddFrame(double intervalSeconds, double workSeconds);
    /// The text shown ("60 FPS  4.2 ms\n87 DRAW CALLS").
    std::string Text(int drawCalls) const;

    /// Where the panel sits on a `width` × `height` screen, in pixels from the
    /// top-left corner. The screens keep their controls in bands along the top
    /// (settings, counters, money) and the bottom (Play, Fire, cards); the left
    /// edge just below the middle shows only the scene on every screen from
    /// 9:16 to 9:21, so the figures hide nothing the player taps.
    struct Panel {
        float x, y, scale;
    };
    static Panel Place(int width, int height);

    /// Draws the text over the bound framebuffer of `width` × `height` pixels;
    /// returns the draw calls made (0 while hidden).
    int Draw(int width, int height, int drawCalls);
    /// Forgets the GL objects without deleting them (the context is gone).
    void Abandon();

private:
    bool EnsureGl();

    bool _visible = false;
    // Averages over about half a second, so the figures are readable.
    double _windowSeconds = 0.0;
    double _windowWork = 0.0;
    int _windowFrames = 0;
    double _fps = 0.0;
    double _frameMs = 0.0;

    unsigned _program = 0;
    int _screenUniform = -1;
    unsigned _vao = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
};

}  // namespace engine
