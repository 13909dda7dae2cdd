#pragma once
// Renderer: draws a scene's 3D world with GL ES 3.0 from its main camera.
//
// One frame: the sun's shadow map, then into a multisampled frame target the
// sky gradient, the opaque surfaces (sorted by material, repeated meshes drawn
// as instances, small single meshes merged into one draw per material), the
// outlines, the transparent surfaces back to front and the particles. The
// host then draws the interface into the same target and calls Present().
//
// Needs a current GL ES 3 context for its whole life (the host's). Public
// headers carry no GL types; see docs/rendering.md.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

class Scene;

struct RendererOptions {
    int msaaSamples = 4;       // 0: no multisampling
    int shadowMapSize = 2048;  // texels per side
    /// Instancing and merging; off, every submesh is a draw of its own (to measure what they save).
    bool batching = true;
};

/// Figures of the last frame.
struct RenderStats {
    int drawCalls = 0;  // of the 3D passes (the shadow pass included)
    int shadowDrawCalls = 0;
    int visibleRenderers = 0;
    int instancedDraws = 0;  // draws of two or more instances of one mesh
    int mergedDraws = 0;     // draws of small meshes merged on the CPU
    int particles = 0;
};

/// What the interface needs to place world-space elements.
struct FrameView {
    Matrix4 viewProjection{1.0f};  // the main camera's, GL clip space
    Vector3 cameraPosition{0.0f};
    int width = 0;
    int height = 0;
    bool hasCamera = false;
};

class Renderer {
public:
    /// A renderer on the current context; null with a message when the context cannot serve.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the scene into the frame target (width × height pixels) and leaves
    /// the target bound, depth test and culling off and alpha blending on, for
    /// the interface to draw over.
    void RenderScene(const Scene& scene, int width, int height);
    /// Ends the frame: resolves it (kept for ReadFrame) and copies it to the
    /// default framebuffer of the given size.
    void Present(int windowWidth, int windowHeight);
    /// The last presented frame, RGBA, top row first. False before the first frame.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// Waits until GL has carried out everything asked so far (benchmarks).
    void Finish() const;

    const RenderStats& Stats() const;
    const FrameView& View() const;

    /// The GL context was lost (a phone sent the app to the background):
    /// forget every GL object without deleting; the next frame makes them
    /// again from the CPU copies of meshes and textures.
    void OnContextLost();

    struct State;

private:
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

}  // namespace engine
