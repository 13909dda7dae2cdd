#pragma once
// PointerGestures: what the autoplay's finger does, frame by frame. Taps and
// drags are queued as the pointer events of the coming frames and fed into the
// engine's input state one frame at a time, before the frame runs, exactly as
// the host feeds a real finger (positions in pixels from the bottom-left).

#include <deque>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/math.h"

namespace engine {
class InputState;
}

namespace autoplay {

class PointerGestures {
public:
    /// A finger held this many frames on a button before it lifts.
    static constexpr int kTapHoldFrames = 2;
    /// Pixels a dragging finger moves at most per frame.
    static constexpr float kDragPixelsPerFrame = 24.0f;

    /// Down on `at`, held, up on the same point.
    void Tap(const engine::Vector2& at);
    /// Down on `from`, moved by `offset` over as many frames as the speed
    /// allows, held still one frame (so the last frame of the drag moves
    /// nothing), then up where it ended.
    void Drag(const engine::Vector2& from, const engine::Vector2& offset);
    /// Frames with no event.
    void Wait(int frames);
    /// How many frames a drag by `offset` takes, from the press to the release.
    static int DragFrames(const engine::Vector2& offset);

    /// Feeds the events of the next queued frame, if any.
    void FeedNextFrame(engine::InputState& input);
    /// True while queued frames remain (a gesture is under way).
    bool Busy() const { return !_frames.empty(); }

private:
    void Frame(std::vector<engine::InputEvent> events);

    std::deque<std::vector<engine::InputEvent>> _frames;
};

}  // namespace autoplay
