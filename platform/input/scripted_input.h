#pragma once
// ScriptedInput: plays an InputScript into the input state, for headless
// runs (`--replay`, autoplay, tests). Each frame, after BeginFrame and before
// the engine's Frame:
//
//   input.BeginFrame();
//   replay.Apply(input, Time::timeAsDouble() + Time::kHeadlessFrameTime);
//   engine.Frame(dt);
//
// The script's screen size, when it has one, is set on every Apply (after
// the host reported its own), so that positions and axes come out as they
// were recorded.

#include <cstddef>

#include "platform/input/input_script.h"

namespace engine {

class InputState;

class ScriptedInput {
public:
    explicit ScriptedInput(InputScript script) : _script(std::move(script)) {}

    /// Feeds every event due by `frameTime`, the game time of the frame about to run.
    void Apply(InputState& input, double frameTime);
    /// True once every event was fed.
    bool Finished() const { return _next >= _script.events.size(); }
    const InputScript& Script() const { return _script; }

private:
    InputScript _script;
    size_t _next = 0;
};

}  // namespace engine
