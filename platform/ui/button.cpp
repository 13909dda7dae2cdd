/*
 * Turns pointer calls into a pressed flag, a tint and events. PointerUp acts only when PointerDown
 * has set _pressed, so a release without an accepted press fires nothing. Interactability is not
 * cached: each query walks up the parents again.
 */
#include "platform/ui/button.h"

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/ui/canvas_group.h"

namespace engine {

RIDGEFIRE_COMPONENT(Button, RF_FIELD(interactable), RF_FIELD(targetGraphic), RF_FIELD(normalColor),
                    RF_FIELD(pressedColor), RF_FIELD(disabledColor), RF_FIELD(pressedScale));

void Button::OnDisable() {
    // Once the flag is dropped here, a later PointerUp returns at once, with neither onRelease nor
    // onClick.
    _pressed = false;
    ApplyStateTint();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && !group->interactable) return false;
    }
    return true;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return GetComponent<Graphic>();
}

void Button::ApplyStateTint() const {
    Graphic* target = TargetGraphic();
    if (!target) return;
    if (!IsInteractable()) {
        target->SetTint(disabledColor);
    } else {
        target->SetTint(_pressed ? pressedColor : normalColor);
    }
}

void Button::PointerDown() {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyStateTint();
    onPress.Invoke();
}

void Button::PointerUp(bool inside) {
    if (!_pressed) return;
    _pressed = false;
    ApplyStateTint();
    onRelease.Invoke();
    // Tested after onRelease, whose listeners may have disabled the button or its group; the click
    // is then skipped.
    if (inside && IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
