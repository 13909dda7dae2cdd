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
    if (rt && !isRoot) rt->ApplyLayout(state.parentRect);
    if (rt) state.parentRect = rt->rect();

    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        state.alpha *= Mathf::Clamp01(group->alpha);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    for (LayoutDriver* driver : object.GetComponents<LayoutDriver>()) {
        if (driver->Enabled() && rt) driver->ArrangeLayout(*rt);
    }
    if (const Button* button = object.GetComponent<Button>(); button && button->Enabled()) {
        button->ApplyStateTint();
        if (button->IsPressed() && button->pressedScale != 1.0f) {
            const Vector3 pivot = Vector3(t.LocalToWorldMatrix()[3]);
            state.pressAdjust = state.pressAdjust * glm::translate(Matrix4(1.0f), pivot) *
                                glm::scale(Matrix4(1.0f), Vector3(button->pressedScale)) *
                                glm::translate(Matrix4(1.0f), -pivot);
        }
    }
    if (walk.out && rt) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            walk.out->push_back({graphic, rt, walk.canvas, state.pressAdjust * t.LocalToWorldMatrix(),
                                 state.alpha, state.blocksRaycasts});
        }
    }
    const std::vector<Transform*> children = t.Children();
    for (Transform* child : children) Visit(*child, state, walk, false);
}

void LayOut(Scene& scene, const Vector2& screenSize, std::vector<UiElement>* out) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene)) {
        if (!canvas->GetComponent<RectTransform>()) continue;
        canvas->FitToScreen(screenSize);
        Visit(canvas->transform(), Inherited{}, Walk{canvas, out}, true);
    }
}

}  // namespace

void LayoutUserInterface(Scene& scene, const Vector2& screenSize) { LayOut(scene, screenSize, nullptr); }

std::vector<UiElement> CollectUserInterface(Scene& scene, const Vector2& screenSize) {
    std::vector<UiElement> elements;
    LayOut(scene, screenSize, &elements);
    return elements;
}

}  // namespace engine
