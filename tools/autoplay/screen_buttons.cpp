#include "tools/autoplay/screen_buttons.h"

#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "tools/autoplay/pointer_gestures.h"

namespace autoplay {

using engine::Vector2;

std::optional<Vector2> ButtonTapPoint(engine::Scene& scene, const engine::Button& button, const Vector2& screenSize) {
    if (!button.Enabled() || !button.gameObject().ActiveInHierarchy() || !button.IsInteractable()) return {};
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return {};
    // Rectangles are laid out when the pointer is dispatched or a frame drawn;
    // a headless run without presses would read them where they were.
    engine::LayoutUserInterface(scene, screenSize);
    const auto corners = rect->GetWorldCorners();
    const Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screenSize.x || centre.y > screenSize.y) return {};
    engine::Graphic* top = engine::UiEventSystem::Raycast(scene, centre, screenSize);
    if (!top || top->GetComponentInParent<engine::Button>() != &button) return {};
    return centre;
}

bool TapButton(engine::Scene& scene, const engine::Button* button, const Vector2& screenSize, PointerGestures& finger) {
    const std::optional<Vector2> at = button ? ButtonTapPoint(scene, *button, screenSize) : std::nullopt;
    if (at) finger.Tap(*at);
    return at.has_value();
}

bool IsClearOfInterface(engine::Scene& scene, const Vector2& point, const Vector2& screenSize) {
    return engine::UiEventSystem::Raycast(scene, point, screenSize) == nullptr;
}

bool PlanDragStroke(engine::Scene& scene, const Vector2& screenSize, const Vector2& wanted, Vector2& start,
                    Vector2& offset) {
    // The finger stays within a margin of the edges; strokes start from a few
    // places spread over the screen, the middle first.
    const Vector2 low = screenSize * 0.08f;
    const Vector2 high = screenSize * 0.92f;
    const Vector2 span = high - low;
    offset = glm::clamp(wanted, -span, span);
    static constexpr float kStartsX[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
    static constexpr float kStartsY[] = {0.55f, 0.4f, 0.7f, 0.25f, 0.85f};
    for (float fy : kStartsY) {
        for (float fx : kStartsX) {
            // Both ends inside the margins: low ≤ start ≤ high and low ≤ start + offset ≤ high.
            const Vector2 earliest = glm::max(low, low - offset);
            const Vector2 latest = glm::min(high, high - offset);
            const Vector2 from = glm::clamp(screenSize * Vector2(fx, fy) - offset * 0.5f, earliest, latest);
            if (!IsClearOfInterface(scene, from, screenSize)) continue;
            start = from;
            return true;
        }
    }
    return false;
}

bool DragAxes(engine::Scene& scene, const Vector2& screenSize, const Vector2& axes, PointerGestures& finger) {
    // Axis units per pixel, as the input state scales them to the reference height.
    const float unitsPerPixel =
        engine::InputState::kAxisUnitsPerPixel * float(engine::InputState::kReferenceHeight) / screenSize.y;
    Vector2 start, offset;
    if (!PlanDragStroke(scene, screenSize, axes / unitsPerPixel, start, offset)) return false;
    finger.Drag(start, offset);
    return true;
}

std::optional<Vector2> SettledButton::Update(engine::Scene& scene, const engine::Button* button,
                                             const Vector2& screenSize) {
    const std::optional<Vector2> point = button ? ButtonTapPoint(scene, *button, screenSize) : std::nullopt;
    if (point && _last && glm::distance(*point, *_last) < 0.5f) {
        ++_stillFrames;
    } else {
        _stillFrames = 0;
    }
    _last = point;
    if (point && _stillFrames >= kSettledFrames) return point;
    return {};
}

}  // namespace autoplay
