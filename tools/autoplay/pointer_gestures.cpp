/*
 * Gestures are broken down into lists of pointer events, one list per frame, and queued. Each
 * gesture only appends, so several requested together play one after another while FeedNextFrame
 * takes one list per call.
 */
#include "tools/autoplay/pointer_gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"

namespace autoplay {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;

void PointerGestures::Tap(const Vector2& at) {
    Frame({{InputEventType::PointerDown, at, 0}});
    Wait(kTapHoldFrames);
    Frame({{InputEventType::PointerUp, at, 0}});
}

namespace {

int DragSteps(const Vector2& offset) {
    // The longer axis decides, so an offset of (50, 10) takes ceil(50 / 24) = 3 steps. A zero
    // offset still takes one, which keeps Drag from dividing by zero.
    const float length = std::max(std::abs(offset.x), std::abs(offset.y));
    return std::max(1, int(std::ceil(length / PointerGestures::kDragPixelsPerFrame)));
}

}  // namespace

// The 3 are Drag's press, still frame and release.
int PointerGestures::DragFrames(const Vector2& offset) { return DragSteps(offset) + 3; }

void PointerGestures::Drag(const Vector2& from, const Vector2& offset) {
    Frame({{InputEventType::PointerDown, from, 0}});
    const int steps = DragSteps(offset);
    for (int i = 1; i <= steps; ++i) {
        Frame({{InputEventType::PointerMove, from + offset * (float(i) / float(steps)), 0}});
    }
    Wait(1);
    Frame({{InputEventType::PointerUp, from + offset, 0}});
}

void PointerGestures::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame({});
}

void PointerGestures::FeedNextFrame(engine::InputState& input) {
    if (_frames.empty()) return;
    // An empty list from Wait feeds nothing but still uses up its frame.
    for (const InputEvent& event : _frames.front()) input.Feed(event);
    _frames.pop_front();
}

void PointerGestures::Frame(std::vector<InputEvent> events) { _frames.push_back(std::move(events)); }

}  // namespace autoplay
