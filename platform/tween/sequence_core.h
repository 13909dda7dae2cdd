#pragma once
// Internal to platform/tween: the record behind a Sequence handle.
//
// Items sit on the sequence's timeline at a start position (tweens after
// their own delay). Moving the timeline forward starts items when reached,
// drives the running ones and runs callbacks and item completions once per
// forward pass; moving it backward (Yoyo's way back, a restart's rewind) puts
// items back toward their start values, latest first, and re-arms callbacks.
// Each item keeps its own ease; the sequence's ease (Linear by default) shapes
// the timeline. Incremental loops play as Restart.

#include <functional>
#include <vector>

#include "platform/tween/tween_core.h"

namespace engine {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // [SECTION] Building (before the sequence starts)
    /// Places a nested tween at `position` seconds on the timeline.
    void AddTween(double position, TweenCore& tween);
    void AddCallback(double position, std::function<void()> action);
    void AddInterval(double seconds);
    /// Length of one pass so far: where Append puts the next item.
    double Length() const { return duration; }
    /// Position of the item or interval added last: where Join puts the next item.
    double LastPosition() const { return _lastPosition; }

    bool IsAlive() const override;
    bool HasTarget() const override;
    void Startup() override;
    void GoTo(double time) override;
    void GoToEnd() override;
    void CollectNested(std::vector<TweenId>& out) const override;

private:
    enum class ItemState { Before, Running, Done };
    struct Item {
        double position = 0.0;
        TweenCore* tween = nullptr;  // null for a callback
        std::function<void()> action;
        ItemState state = ItemState::Before;
        double Start() const { return position + (tween ? tween->delay : 0.0); }
    };

    double TimelineAt(int loop, double fraction) const { return duration * EasedAt(loop, fraction); }
    void MoveTimeline(double to, bool runCallbacks);
    void MoveForward(double to, bool runCallbacks);
    void MoveBackward(double to);
    void Extend(double end);

    std::vector<Item> _items;
    double _lastPosition = 0.0;
    int _loop = 0;
    double _position = 0.0;  // past the delay, over all loops
    double _timeline = 0.0;  // position within the current pass, after the sequence's ease
};

}  // namespace engine
