/*
 * Turns primary-pointer events into presses and releases of buttons, and answers pointer queries
 * for game code. A canvas enters through ProcessFrame, which lets one call per frame and scene
 * through to Dispatch. Dispatch, PressStartedOnButton and the release check find their target
 * through ButtonAt, which climbs from the graphic Raycast hits to a button. The pressed button is
 * file-level state that must survive between frames, since a press and its release can arrive in
 * different ones.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace engine {
namespace {

Ref<Button> pressedButton;
// The canvas that dispatched last and in which frame: a handle, so a canvas of
// an unloaded scene (or of an earlier engine) never matches.
Ref<Canvas> lastDispatcher;
// Starts at a value no real frame count reaches, so it cannot match before the first dispatch.
uint64_t lastFrame = UINT64_MAX;

Vector2 InputScreenSize() {
    const InputState& input = InputState::Current();
    return Vector2(float(input.ScreenWidth()), float(input.ScreenHeight()));
}

/// The button a press at `point` reaches, or null (nothing there, or a non-button element).
Button* ButtonAt(Scene& scene, const Vector2& point, const Vector2& screenSize) {
    Graphic* hit = UiEventSystem::Raycast(scene, point, screenSize);
    if (!hit) return nullptr;
    Button* button = hit->GetComponentInParent<Button>();
    // A disabled button ends the search: the result is null, and no button further up is tried.
    return button && button->Enabled() ? button : nullptr;
}

}  // namespace

void UiEventSystem::ProcessFrame(Canvas& caller) {
    Scene& scene = caller.gameObject().GetScene();
    const Canvas* last = lastDispatcher.Get();
    // Both scene and frame must match to skip, so a canvas of another scene still dispatches in
    // the same frame.
    if (last && &last->gameObject().GetScene() == &scene && Time::frameCount() == lastFrame) return;
    lastDispatcher = &caller;
    lastFrame = Time::frameCount();
    Dispatch(scene, InputState::Current().FrameEvents(), InputScreenSize());
}

void UiEventSystem::Dispatch(Scene& scene, const std::vector<InputEvent>& events,
                             const Vector2& screenSize) {
    for (const InputEvent& event : events) {
        if (event.button != 0) continue;
        if (event.type == InputEventType::PointerDown) {
            if (Button* held = pressedButton.Get()) held->PointerUp(false);  // its release was lost
            pressedButton.Reset();
            Button* button = ButtonAt(scene, event.position, screenSize);
            // A button that is not interactable still stops the press from reaching what lies
            // behind it, but is not remembered, so its release does nothing.
            if (button && button->IsInteractable()) {
                pressedButton = button;
                button->PointerDown();
            }
        } else if (event.type == InputEventType::PointerUp) {
            Button* held = pressedButton.Get();
            // Cleared before PointerUp runs, so code called from there already sees
            // PressedButton() as null.
            pressedButton.Reset();
            if (held) held->PointerUp(ButtonAt(scene, event.position, screenSize) == held);
        }
    }
}

Graphic* UiEventSystem::Raycast(Scene& scene, const Vector2& screenPoint, const Vector2& screenSize) {
    static std::vector<UiElement> elements;  // kept for its storage
    CollectUserInterface(scene, screenSize, elements);
    // The elements come in drawing order, so walking backwards meets the topmost first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->rect->ContainsScreenPoint(screenPoint)) return it->graphic;
    }
    return nullptr;
}

bool UiEventSystem::IsPointerOverUi(Scene& scene) {
    return Raycast(scene, InputState::Current().PointerPosition(), InputScreenSize()) != nullptr;
}

bool UiEventSystem::PressStartedOnButton(Scene& scene) {
    const std::vector<InputEvent>& events = InputState::Current().FrameEvents();
    // Searched from the newest event: with a press on a button and then one beside it in the same
    // frame, the answer is false.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->type == InputEventType::PointerDown && it->button == 0)
            return ButtonAt(scene, it->position, InputScreenSize()) != nullptr;
    }
    return false;
}

Button* UiEventSystem::PressedButton() { return pressedButton.Get(); }

}  // namespace engine
