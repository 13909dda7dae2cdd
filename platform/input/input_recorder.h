#pragma once
// InputRecorder: collects the real events of a window run into an
// InputScript (`--record FILE`). After each frame:
//
//   engine.Frame(dt);
//   recorder.CaptureFrame(engine.Input(), Time::timeAsDouble());
//   ...
//   recorder.Script().Save(file);
//
// Each event is stamped with the game time of the frame that saw it, so a
// replay feeds it to the frame at or after that time.

#include "platform/input/input_script.h"

namespace engine {

class InputState;

class InputRecorder {
public:
    /// Keeps the events `input` saw this frame; the screen size is taken from the first frame.
    void CaptureFrame(const InputState& input, double frameTime);
    const InputScript& Script() const { return _script; }

private:
    InputScript _script;
};

}  // namespace engine
