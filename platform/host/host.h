#pragma once
// A host runs the engine on a platform: it turns platform events into input,
// renders frames and paces them. Three kinds: a window (SDL2 + GL ES 3), an
// offscreen GL context (real rendering, no display), and headless (no GL).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class InputState;
class Scene;

struct HostOptions {
    int width = 540;  // pixels, portrait by default
    int height = 960;
    bool fullscreen = false;
    std::string title = "Ridgefire";
    /// Where F12 saves screenshots (the data folder); empty: F12 does nothing.
    std::filesystem::path screenshotDir;
    int msaaSamples = 4;
    /// The developer overlay (frame time, draw calls) from the first frame.
    bool showOverlay = false;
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
    /// The last rendered frame, RGBA, top row first; false when nothing was drawn.
    virtual bool ReadFrame(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) const {
        return false;
    }
    /// True while the platform has the app in the background (simulation paused).
    virtual bool IsPaused() const { return false; }
    /// Draw calls of the last rendered frame.
    virtual int DrawCalls() const { return 0; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Headless hosts never sleep and use a fixed frame time.
    virtual bool IsHeadless() const { return false; }
    /// Runs with the fixed 1/60 s frame time, never sleeping (headless and
    /// offscreen: there is no display to keep pace with, and runs repeat).
    virtual bool UsesFixedFrameTime() const { return IsHeadless(); }
};

/// No GL at all: nothing is drawn, everything else runs.
std::unique_ptr<Host> CreateHeadlessHost(const HostOptions& options);
/// A resizable window with a GL ES 3 context and the sound device; null with
/// a message when there is no display or no GL ES 3.
std::unique_ptr<Host> CreateWindowHost(const HostOptions& options, std::string* error);
/// The same rendering into SDL's offscreen video driver (EGL without a
/// display): screenshots and tests. Null with a message when no context can be made.
std::unique_ptr<Host> CreateOffscreenHost(const HostOptions& options, std::string* error);

}  // namespace engine
