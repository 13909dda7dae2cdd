#include "weapons/aim_drag.h"

#include "platform/input/input.h"
#include "platform/ui/ui_event_system.h"

bool AimDrag::Update(engine::Scene& scene) {
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    if (pressed) _isDrag = !engine::UiEventSystem::PressStartedOnButton(scene);
    // Up at the end of the frame: released now, or while play was paused.
    if (!engine::Input::GetMouseButton(0)) _isDrag = false;
    return _isDrag && !pressed;
}
