#pragma once
// The layout pass of the screen interface: every active root canvas of a
// scene is fitted to the screen, its rectangles computed top-down (layout
// drivers arranging their children on the way), and its drawing elements
// gathered in drawing order for the draw pass and the pointer.

#include <vector>

#include "platform/math.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;
class Scene;

struct UiElement {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    /// Local to world (screen pixels), with the pressed scale of buttons above it.
    Matrix4 drawMatrix{1.0f};
    /// The product of the CanvasGroup alphas above it.
    float groupAlpha = 1.0f;
    /// False below a CanvasGroup that lets the pointer through.
    bool blocksRaycasts = true;
};

/// Lays out the scene's screen canvases for a screen of `screenSize` pixels.
void LayoutUserInterface(Scene& scene, const Vector2& screenSize);

/// Lays out as above and fills `elements` with the enabled graphics in drawing
/// order (canvases by sortingOrder then hierarchy; inside one, hierarchy order).
void CollectUserInterface(Scene& scene, const Vector2& screenSize, std::vector<UiElement>& elements);

}  // namespace engine
