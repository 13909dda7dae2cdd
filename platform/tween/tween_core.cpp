/*
 * Turns a time past the delay into a loop index and an eased fraction. GoTo splits the time and
 * hands the result to the virtual ApplyAt, where value tweens do their write. EffectiveLoops holds
 * the loop rules for durations, splits and jumps to the end, so these agree.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Endless tweens count loops in an int; a tween would need decades to get here.
constexpr double kMaxLoopIndex = 1e9;

// An empty handle does not count as gone, so an untied tween stays alive.
bool IsGone(ObjectHandle handle) { return handle && !Object::Resolve(handle); }

}  // namespace

int TweenCore::EffectiveLoops() const {
    if (duration <= 0.0f) return 1;  // a tween that takes no time cannot repeat
    if (loops < 0) return nested ? 1 : -1;
    return std::max(loops, 1);
}

double TweenCore::LoopsDuration() const {
    const int count = EffectiveLoops();
    if (count < 0) return std::numeric_limits<double>::infinity();
    return double(std::max(duration, 0.0f)) * count;
}

void TweenCore::Split(double time, int& loop, double& fraction) const {
    const int count = EffectiveLoops();
    const double length = duration;
    if (time < 0.0) {
        loop = 0;
        fraction = 0.0;
        return;
    }
    if (length <= 0.0 || (count > 0 && time >= length * count - kTweenTimeTolerance)) {
        loop = std::max(count, 1) - 1;
        fraction = 1.0;
        return;
    }
    // With duration 2 and three loops, time 5 gives loop 2, fraction 0.5; time 6 took the branch
    // above.
    const double index = std::min(std::floor(time / length), kMaxLoopIndex);
    loop = int(index);
    fraction = std::clamp((time - index * length) / length, 0.0, 1.0);
}

float TweenCore::EasedAt(int loop, double fraction) const {
    // Two Yoyo loops end on the start value: loop 1 mirrors fraction 1 to 0.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    return EaseValue(ease, float(backwards ? 1.0 - fraction : fraction));
}

int TweenCore::EndLoop() const {
    const int count = EffectiveLoops();
    if (count > 0) return count - 1;
    // Endless implies a duration above 0, so the division holds.
    return int(std::min(std::floor(elapsed / duration), kMaxLoopIndex));
}

bool TweenCore::IsAlive() const { return !IsGone(target) && !IsGone(link); }

void TweenCore::GoTo(double time) {
    int loop;
    double fraction;
    Split(time, loop, fraction);
    ApplyAt(loop, fraction);
}

void TweenCore::GoToEnd() { ApplyAt(EndLoop(), 1.0); }

}  // namespace engine
