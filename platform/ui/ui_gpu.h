#pragma once
// UiGpu: the GL ES 3 side of the UI draw pass (used by ui_render.cpp only):
// the shader, the streamed vertex and index buffers, and the textures
// uploaded from the CPU copies the UI draws from. No GL type leaks out.

#include <cstdint>
#include <memory>

namespace engine {

class UiMesh;
struct UiFrame;

class UiGpu {
public:
    UiGpu();
    ~UiGpu();
    UiGpu(const UiGpu&) = delete;
    UiGpu& operator=(const UiGpu&) = delete;

    /// Draws the world list (depth-tested) and then the screen list; returns draw calls.
    int Draw(const UiMesh& world, const UiMesh& screen, const UiFrame& frame);
    void Release(bool contextLost);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
