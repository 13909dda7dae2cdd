/*
 * Walks the object tree of each root canvas from parent to child, settling rectangles and, when a
 * list is given, gathering graphics into it. LayOut fits a canvas to the screen and starts Visit,
 * which hands the parent rectangle, group alpha, pointer blocking and press scaling down the tree.
 * On each object the rectangle comes first, then its layout drivers, then its children.
 */
#include "platform/ui/ui_layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_driver.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

struct Walk {
    Canvas* canvas = nullptr;
    std::vector<UiElement>* out = nullptr;  // null: layout only
};

// Passed by value, so what an object changes reaches its own subtree but not its siblings.
struct Inherited {
    Rect parentRect;
    Matrix4 pressAdjust{1.0f};  // the pressed-button scaling applied to this subtree
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

void Visit(Transform& t, Inherited state, const Walk& walk, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.ActiveSelf()) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    // The root is left out because FitToScreen has just set it.
    if (rt && !isRoot) rt->ApplyLayout(state.parentRect);
    // An object without a RectTransform passes its parent's rectangle on to its children.
    if (rt) state.parentRect = rt->rect();

    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        state.alpha *= Mathf::Clamp01(group->alpha);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (rt) {
        for (const auto& component : object.Components()) {
            auto* driver = dynamic_cast<LayoutDriver*>(component.get());
            if (driver && driver->Enabled()) driver->ArrangeLayout(*rt);
        }
    }
    if (const Button* button = object.GetComponent<Button>(); button && button->Enabled()) {
        button->ApplyStateTint();
        if (button->IsPressed() && button->pressedScale != 1.0f) {
            // Scales about the button's world position: with the pivot at x = 100 and a scale of
            // 0.9, a point at 150 is drawn at 145. Only the draw matrix gets this; rectangles and
            // transforms keep their size.
            const Vector3 pivot = Vector3(t.LocalToWorldMatrix()[3]);
            state.pressAdjust = state.pressAdjust * glm::translate(Matrix4(1.0f), pivot) *
                                glm::scale(Matrix4(1.0f), Vector3(button->pressedScale)) *
                                glm::translate(Matrix4(1.0f), -pivot);
        }
    }
    if (walk.out && rt) {
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled()) continue;
            // Added before the children are visited, so children draw over their parent.
            walk.out->push_back({graphic, rt, walk.canvas, state.pressAdjust * t.LocalToWorldMatrix(),
                                 state.alpha, state.blocksRaycasts});
        }
    }
    // The pass moves elements but never adds or removes any.
    for (Transform* child : t.Children()) Visit(*child, state, walk, false);
}

void LayOut(Scene& scene, const Vector2& screenSize, std::vector<UiElement>* out) {
    static std::vector<Canvas*> canvases;  // kept for its storage
    Canvas::RootCanvasesInDrawOrder(scene, canvases);
    for (Canvas* canvas : canvases) {
        if (!canvas->GetComponent<RectTransform>()) continue;
        canvas->FitToScreen(screenSize);
        Visit(canvas->transform(), Inherited{}, Walk{canvas, out}, true);
    }
}

}  // namespace

void LayoutUserInterface(Scene& scene, const Vector2& screenSize) { LayOut(scene, screenSize, nullptr); }

void CollectUserInterface(Scene& scene, const Vector2& screenSize, std::vector<UiElement>& elements) {
    elements.clear();
    LayOut(scene, screenSize, &elements);
}

}  // namespace engine
