/*
 * Answers game code's static input queries by forwarding each one to the current InputState; it
 * keeps no state of its own.
 */
#include "platform/input/input.h"

#include "platform/input/input_state.h"

namespace engine {
namespace {

// Looked up anew at every query rather than stored, so the answers follow whichever state is
// current at that moment.
const InputState& State() { return InputState::Current(); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return State().ButtonPressedThisFrame(button); }
bool Input::GetMouseButtonUp(int button) { return State().ButtonReleasedThisFrame(button); }
bool Input::GetMouseButton(int button) { return State().ButtonHeld(button); }
Vector2 Input::mousePosition() { return State().PointerPosition(); }
float Input::GetAxis(std::string_view axisName) { return State().Axis(axisName); }
bool Input::GetKeyDown(KeyCode key) { return State().KeyPressedThisFrame(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyReleasedThisFrame(key); }
bool Input::GetKey(KeyCode key) { return State().KeyHeld(key); }

}  // namespace engine
