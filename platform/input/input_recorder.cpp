/*
 * Appends each frame's input events to a script under one shared time, taking the screen size
 * while the stored width is still 0.
 */
#include "platform/input/input_recorder.h"

#include "platform/input/input_state.h"

namespace engine {

void InputRecorder::CaptureFrame(const InputState& input, double frameTime) {
    if (_script.screenWidth == 0) {
        _script.screenWidth = input.ScreenWidth();
        _script.screenHeight = input.ScreenHeight();
    }
    for (const InputEvent& event : input.FrameEvents()) _script.events.push_back({frameTime, event});
}

}  // namespace engine
