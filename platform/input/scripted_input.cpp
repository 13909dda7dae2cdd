#include "platform/input/scripted_input.h"

#include "platform/input/input_state.h"

namespace engine {
namespace {

// An event stamped with a frame's time belongs to that frame even when the
// summed frame times fall a rounding error short of it.
constexpr double kFrameTimeTolerance = 1e-6;

}  // namespace

void ScriptedInput::Apply(InputState& input, double frameTime) {
    if (_script.screenWidth > 0) input.SetScreenSize(_script.screenWidth, _script.screenHeight);
    while (_next < _script.events.size() &&
           _script.events[_next].time <= frameTime + kFrameTimeTolerance) {
        input.Feed(_script.events[_next].event);
        ++_next;
    }
}

}  // namespace engine
