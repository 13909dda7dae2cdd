#pragma once
// Sequence: tweens and callbacks placed on one timeline, played as one tween.
//
//   Sequence move = Sequence::Create();
//   move.Insert(0, Tween::LocalMove(camera, pose, 0.75f))
//       .Insert(0, Tween::LocalRotate(camera, angles, 0.75f))
//       .OnComplete(onEnd);
//
// Build it in the creating call: items can be added until it starts (its
// first frame). A placed tween belongs to the sequence: its own handle no
// longer kills it, and its delay and loops are fixed (an endless tween plays
// one loop). Tweens start (read their start values) when the timeline
// reaches them. Callbacks and item completions run on every forward pass.
//
// The sequence ends silently once every object its tweens animate is gone,
// or when its link is gone; a sequence of callbacks only runs to its end.
// Its own ease (Linear by default) shapes the whole timeline; Incremental
// loops play as Restart.

#include <functional>

#include "platform/tween/tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // [SECTION] Building
    /// At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    /// At the start of the item or interval added last.
    Sequence& Join(const Tween& tween);
    /// At `position` seconds from the start; the timeline grows to fit.
    Sequence& Insert(float position, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float position, std::function<void()> action);

    // [SECTION] Options (as Tween's, chainable here)
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetLink(TweenTarget owner) { Tween::SetLink(owner); return *this; }
    Sequence& OnComplete(std::function<void()> action) {
        Tween::OnComplete(std::move(action));
        return *this;
    }

private:
    explicit Sequence(Tween tween) : Tween(tween) {}
    /// The record while items may still be added, else null (with a warning).
    SequenceCore* Building() const;
    void Place(SequenceCore& core, double position, const Tween& tween) const;
};

}  // namespace engine
