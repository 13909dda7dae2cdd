#pragma once
// A host runs the engine on a platform: it turns platform events into input,
// renders frames and paces them. Three kinds: a window (SDL2 + GL ES 3), an
// offscreen GL context (real rendering, no display), and headless (no GL).

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class InputState;
class Scene;

struct HostOptions {
    int width = 540;    // pixels, portrait by default
    int height = 960;
    bool fullscreen = false;
    std::string title = "Ridgefire";
};

class Host {
public:
    virtual ~Host() = default;

    /// Moves platform events into the input state. False once the user asked to quit.
    virtual bool PollEvents(InputState& input) = 0;
    /// Draws the scene (3D, then the interface) and presents it.
    virtual void Render(Scene& scene) = 0;
    /// Writes the last rendered frame as PNG; false when there is nothing to save.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    /// True while the platform has the app in the background (simulation paused).
    virtual bool IsPaused() const { return false; }
    /// Draw calls of the last rendered frame.
    virtual int DrawCalls() const { return 0; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Headless hosts never sleep and use a fixed frame time.
    virtual bool IsHeadless() const { return false; }
};

/// No GL at all: nothing is drawn, everything else runs.
std::unique_ptr<Host> CreateHeadlessHost(const HostOptions& options);

}  // namespace engine
