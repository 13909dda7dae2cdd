/*
 * Holds the items of a timeline and plays them by moving a position along it. GoTo splits a time
 * into loop and fraction and crosses loops one by one; MoveTimeline then walks the items forward,
 * or backward in reverse order. Each item's state remembers which side of it the position is on,
 * so that an action runs once per pass. Startup has to sort the items before the first move.
 */
#include "platform/tween/sequence_core.h"

#include <algorithm>

namespace engine {

// [SECTION] Building

void SequenceCore::Extend(double end) { duration = std::max(duration, float(end)); }

void SequenceCore::AddTween(double position, TweenCore& tween) {
    Item item;
    item.position = position;
    item.tween = &tween;
    _items.push_back(std::move(item));
    _lastPosition = position;
    // Delay and all loops count: at 1 s, a delay of 0.5 s and loops of 2 s in total extend the
    // timeline to 3.5 s.
    Extend(position + tween.delay + tween.LoopsDuration());
}

void SequenceCore::AddCallback(double position, std::function<void()> action) {
    Item item;
    item.position = position;
    item.action = std::move(action);
    _items.push_back(std::move(item));
    _lastPosition = position;
    Extend(position);
}

void SequenceCore::AddInterval(double seconds) {
    // The gap counts as the last item, so a following Join starts where the gap does.
    _lastPosition = duration;
    duration += float(std::max(seconds, 0.0));
}

void SequenceCore::CollectNested(std::vector<TweenId>& out) const {
    for (const Item& item : _items) {
        if (!item.tween) continue;
        out.push_back(item.tween->id);
        item.tween->CollectNested(out);
    }
}

// [SECTION] Liveness: a sequence that animates objects ends with the last of them

bool SequenceCore::HasTarget() const {
    return std::any_of(_items.begin(), _items.end(),
                       [](const Item& item) { return item.tween && item.tween->HasTarget(); });
}

bool SequenceCore::IsAlive() const {
    if (!TweenCore::IsAlive()) return false;
    bool animatesSomething = false;
    for (const Item& item : _items) {
        if (!item.tween || !item.tween->HasTarget()) continue;
        if (item.tween->IsAlive()) return true;
        // Set only by an item whose object is gone, so a sequence of callbacks alone stays alive.
        animatesSomething = true;
    }
    return !animatesSomething;
}

// [SECTION] Playing

void SequenceCore::Startup() {
    // Stable, so items with equal starts keep the order in which they were added.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.Start() < b.Start(); });
}

void SequenceCore::GoTo(double time) {
    // A negative time rewinds to before the start, so that the next pass begins afresh.
    if (time < 0.0) {
        MoveBackward(-1.0);
        _loop = 0;
        _position = 0.0;
        _timeline = 0.0;
        return;
    }
    const bool forward = time >= _position;
    int loop;
    double fraction;
    Split(time, loop, fraction);
    const bool yoyo = loopType == LoopType::Yoyo;
    // Loops are finished one at a time so that a long step skips no callback. With Restart, linear
    // ease and 1 s loops, going from 0.9 to 2.1 ends loop 0, rewinds, plays loop 1 whole, rewinds
    // and moves to 0.1.
    while (_loop < loop && !killed) {
        MoveTimeline(TimelineAt(_loop, 1.0), forward);
        ++_loop;
        if (!yoyo) MoveTimeline(0.0, forward);  // a restart rewinds every item
    }
    while (_loop > loop && !killed) {
        MoveTimeline(TimelineAt(_loop, 0.0), false);
        --_loop;
        if (!yoyo) MoveTimeline(duration, false);
    }
    if (!killed) MoveTimeline(TimelineAt(loop, fraction), forward);
    _position = time;
}

void SequenceCore::GoToEnd() {
    if (EffectiveLoops() > 0) {
        GoTo(LoopsDuration());
    } else {
        // An endless sequence has no last loop, so the current one is played out.
        MoveTimeline(TimelineAt(_loop, 1.0), true);
    }
}

void SequenceCore::MoveTimeline(double to, bool runCallbacks) {
    // Equality counts as forward, so that items at 0 are reached by a move to 0.
    if (to >= _timeline) {
        MoveForward(to, runCallbacks);
    } else {
        MoveBackward(to);
    }
    _timeline = to;
}

void SequenceCore::MoveForward(double to, bool runCallbacks) {
    for (Item& item : _items) {
        if (killed) return;  // a callback ended the sequence
        if (item.state == ItemState::Done) continue;
        const double local = to - item.Start();
        if (local < 0.0) continue;
        if (!item.tween) {
            // Marked before the action runs, so the item already counts as done if the action
            // moves the sequence.
            item.state = ItemState::Done;
            if (runCallbacks) RunAction(item.action);
            continue;
        }
        TweenCore& tween = *item.tween;
        if (!tween.IsAlive()) continue;  // its object is gone: it stays silent
        // Started only when reached, so it sees the values earlier items left behind.
        if (!tween.started) {
            tween.Startup();
            tween.started = true;
        }
        tween.GoTo(local);
        // The tolerance lets a tween finish when rounding leaves the time just short of its end.
        if (local >= tween.LoopsDuration() - kTweenTimeTolerance) {
            item.state = ItemState::Done;
            if (runCallbacks) RunAction(tween.onComplete);
        } else {
            item.state = ItemState::Running;
        }
    }
}

void SequenceCore::MoveBackward(double to) {
    // Reverse order, so where two tweens drive the same value the earlier one writes last and its
    // start value remains.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (killed) return;
        Item& item = *it;
        if (item.state == ItemState::Before) continue;
        const double local = to - item.Start();
        if (!item.tween) {
            if (local <= 0.0) item.state = ItemState::Before;  // runs again on the next pass
            continue;
        }
        TweenCore& tween = *item.tween;
        // Still past this item's end, so there is nothing to undo.
        if (item.state == ItemState::Done && local >= tween.LoopsDuration() - kTweenTimeTolerance) {
            continue;
        }
        if (!tween.IsAlive()) continue;
        if (local <= 0.0) {
            // For a nested sequence this is the full rewind at the top of GoTo, which readies its
            // own items again.
            tween.GoTo(-1.0);
            item.state = ItemState::Before;
        } else {
            tween.GoTo(local);
            item.state = ItemState::Running;
        }
    }
}

}  // namespace engine
