#pragma once
// The UI draw pass, run by the host after the 3D pass with the GL ES 3
// context current and the scene's depth buffer still bound:
//
//   1. world graphics (TextMesh, SpriteRenderer) with the main camera's
//      view-projection, depth-tested against the scene, not writing depth;
//   2. the screen canvases over everything, in canvas and hierarchy order.
//
// Geometry is batched: one draw call per run of elements sharing a sprite
// texture (text runs with any texture bound), so a canvas of plain shapes and
// labels is a single call. Colours are straight alpha in content; the shader
// premultiplies and blends with (1, 1 − source alpha).

#include "platform/math.h"

namespace engine {

class Scene;
class UiMesh;

struct UiFrame {
    int width = 0;   // screen pixels
    int height = 0;
    /// The main camera's world → clip matrix, for the world graphics.
    Matrix4 viewProjection{1.0f};
    /// Without a camera the world graphics are not drawn.
    bool hasCamera = false;
};

/// Builds the two draw lists without drawing (tests, benchmarks, and the pass itself).
void BuildUserInterfaceMeshes(Scene& scene, const UiFrame& frame, UiMesh& world, UiMesh& screen);

/// Draws the pass; returns the number of draw calls made.
int RenderUserInterface(Scene& scene, const UiFrame& frame);

/// Frees the pass's GL objects: before the context is destroyed, or (with
/// contextLost) after it was lost, when the old names are simply forgotten.
void ReleaseUserInterfaceGraphics(bool contextLost = false);

}  // namespace engine
