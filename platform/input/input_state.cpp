#include "platform/input/input_state.h"

namespace engine {

void InputState::BeginFrame() {}

}  // namespace engine
