#pragma once
// The pointer, axes and keys of the current frame. The host (window, or a
// scripted source in headless runs) feeds events between BeginFrame() and the
// engine's Frame(); game code reads them through the Input facade.

namespace engine {

class InputState {
public:
    /// Clears the per-frame edges (pressed/released this frame, movement).
    void BeginFrame();
};

}  // namespace engine
