#pragma once
// Button: a pressable element. A press on its rectangle (on any of its
// raycast-target graphics or their children's) fires onPress; lifting the
// pointer fires onRelease wherever it is, then onClick when it is still over
// the button. With interactable off (or a CanvasGroup above it not
// interactable) it ignores the pointer and shows disabledColor.
//
// While pressed, targetGraphic (the Graphic on the button's own object when
// unset) is tinted pressedColor and the button and its children are drawn at
// pressedScale around the pivot; neither touches authored colours or the
// Transform, so tweens of either keep working.
//
// Callbacks are wired by code (button->onClick.AddListener(...)), never authored.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Colors::white;
    Color pressedColor = Colors::FromBytes(200, 200, 200);
    Color disabledColor = Colors::FromBytes(200, 200, 200, 128);
    float pressedScale = 0.94f;

    UiEvent onClick;
    UiEvent onPress;
    UiEvent onRelease;

    void OnDisable() override;

    /// Whether the pointer would reach it now: interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    /// The graphic the state colours go to (targetGraphic, else the one on this object).
    Graphic* TargetGraphic() const;
    /// Puts the state colour on the target graphic (the event system and the draw pass call it).
    void ApplyStateTint() const;

    // [SECTION] Pointer (the event system calls these)
    void PointerDown();
    /// `inside`: the pointer came up over this button.
    void PointerUp(bool inside);

private:
    bool _pressed = false;
};

}  // namespace engine
