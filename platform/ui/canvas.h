#pragma once
// Canvas: the root of a screen interface. Its subtree is laid out in canvas
// units on a reference screen of referenceResolution (1080 × 1920, portrait)
// and scaled to the real screen:
//
//   scale = 2 ^ lerp(log2(screenWidth / 1080), log2(screenHeight / 1920), matchWidthOrHeight)
//
// so 0 (the default) follows the width, 1 the height and 0.5 the geometric
// mean of both; on a 9:16 screen every rule gives screenWidth / 1080. A
// portrait game follows the width: rows of buttons keep fitting side by side
// on tall phones, which get more room above and below instead. The
// canvas object sits at the screen centre with that uniform scale, so the
// world space of its elements is screen pixels from the bottom-left corner.
//
// Canvases draw in order of sortingOrder, then in hierarchy order; inside one
// canvas elements draw in hierarchy order (parents first). A Canvas below
// another Canvas adds nothing: its elements belong to the outer one.

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/active_list.h"

namespace engine {

class Scene;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    /// Adds the RectTransform the canvas drives when the object has none.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Runs the pointer dispatch of the scene's canvases (once per frame, by
    /// whichever canvas updates first).
    void Update() override;

    /// Canvas units to screen pixels for a screen of `screenSize` pixels.
    float ScaleFactorFor(const Vector2& screenSize) const;
    /// The scale of the last layout pass.
    float scaleFactor() const { return _scaleFactor; }
    /// Centres the canvas on a screen of `screenSize` pixels at its scale (the layout pass).
    void FitToScreen(const Vector2& screenSize);
    bool IsRootCanvas() const;

    /// Fills `out` with the scene's enabled root canvases in drawing order
    /// (sortingOrder, then hierarchy).
    static void RootCanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

private:
    float _scaleFactor = 1.0f;
    size_t _activeSlot = ActiveList<Canvas>::kNotListed;
};

}  // namespace engine
