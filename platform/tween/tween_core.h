#pragma once
// Internal to platform/tween: the record behind a Tween handle. Game code uses
// tween.h and sequence.h.
//
// Time model: `elapsed` counts seconds past the delay over all loops. A loop
// position is split into (loop index, fraction 0–1); Yoyo mirrors the odd
// loops and the ease is applied to the (mirrored) fraction, so a yoyo plays
// the exact reverse motion on the way back.
//
// Setters of value tweens run only right after IsAlive() said the target is
// there, in the same call: that is what lets them keep plain pointers.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/object.h"
#include "platform/tween/tween.h"

namespace engine {

/// Durations and delays within this of their end count as reached, so sums of
/// float frame times do not miss a frame.
inline constexpr double kTweenTimeTolerance = 1e-6;

/// Runs a completion or sequence callback, if any. Runs a copy: the action may
/// replace itself (a handle's OnComplete) while it runs.
inline void RunAction(const std::function<void()>& action) {
    if (!action) return;
    const std::function<void()> copy = action;
    copy();
}

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // [SECTION] Options
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    ObjectHandle target;  // the animated object, or empty
    ObjectHandle link;    // a further object the tween ends with, or empty
    std::function<void()> onComplete;

    // [SECTION] State
    TweenId id;
    bool nested = false;    // owned by a sequence, which drives it
    bool started = false;   // Startup ran
    bool killed = false;    // ended (finished or killed); freed at the manager's next clean-up
    bool advancing = false; // inside the manager's Advance: a kill is applied afterwards
    bool completeAfterAdvance = false;
    uint64_t createdFrame = 0;  // Time::frameCount() at creation
    bool advanced = false;      // has had its first Advance
    double delayElapsed = 0.0;
    double elapsed = 0.0;   // past the delay, over all loops

    /// Loops that will actually play: endless stays -1 only for top-level
    /// tweens that take time; one loop otherwise.
    int EffectiveLoops() const;
    /// Seconds past the delay over all loops; infinity when endless.
    double LoopsDuration() const;
    /// The loop index and fraction of the loop at `time` past the delay (the
    /// end of the last loop from LoopsDuration() on).
    void Split(double time, int& loop, double& fraction) const;
    /// The eased fraction of loop `loop` at raw fraction `fraction` (Yoyo mirrored).
    float EasedAt(int loop, double fraction) const;

    /// False once the target or the link is gone: the tween then ends silently.
    virtual bool IsAlive() const;
    /// True when the tween animates some object (sequences: one of their items does).
    virtual bool HasTarget() const { return bool(target); }
    /// Reads the start values (and the end of relative tweens). Runs once.
    virtual void Startup() = 0;
    /// Moves to `time` seconds past the delay: negative means before the start
    /// (the start values), LoopsDuration() and beyond the end. Nested callbacks
    /// run when reached moving forward.
    virtual void GoTo(double time);
    /// Jumps to the end: of the last loop, or of the current loop when endless.
    virtual void GoToEnd();
    /// Records owned by this one (a sequence's items), freed with it.
    virtual void CollectNested(std::vector<TweenId>& /*out*/) const {}

protected:
    /// Writes the value of loop `loop` at raw fraction `fraction` (value tweens).
    virtual void ApplyAt(int /*loop*/, double /*fraction*/) {}
    /// The loop GoToEnd finishes: the last one, or the current one when endless.
    int EndLoop() const;
};

/// A tween that only waits: DelayedCall.
class CallbackTween final : public TweenCore {
public:
    void Startup() override {}
};

/// Floats and vectors through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}

    void Startup() override {
        _from = _getter();
        _change = relative ? _end : _end - _from;
    }
private:
    void ApplyAt(int loop, double fraction) override {
        const float offset = loopType == LoopType::Incremental ? float(loop) : 0.0f;
        _setter(_from + _change * (offset + EasedAt(loop, fraction)));
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _from{};
    T _change{};
};

}  // namespace engine
