/*
 * Reads the size from the current input state on each call, caching nothing.
 */
#include "platform/input/screen.h"

#include "platform/input/input_state.h"

namespace engine {

int Screen::width() { return InputState::Current().ScreenWidth(); }
int Screen::height() { return InputState::Current().ScreenHeight(); }

}  // namespace engine
