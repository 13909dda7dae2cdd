#pragma once
// One input event as a host or a scripted source feeds it. Positions are
// pixels from the bottom-left corner of the screen.

#include "platform/input/key_code.h"
#include "platform/math.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position{0.0f};  // pointer events
    int button = 0;          // PointerDown/Up: 0 primary (left button or first finger), 1 right, 2 middle
    KeyCode key = KeyCode::None;  // KeyDown/Up

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace engine
