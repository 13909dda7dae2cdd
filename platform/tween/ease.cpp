/*
 * Maps progress in [0, 1] to eased progress. EaseValue settles the two ends itself and picks a
 * curve for the values between. Most families are written only in their In form, from which OutOf
 * and InOutOf derive the rest by mirroring; Bounce starts from its Out form instead.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// With this value InBack dips to about -0.1, near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas of equal width factor, each shifted to its own low point at 0.75, 0.9375 and
// 0.984375 after the first. They meet at 1: at t = 1/d the first gives n/d² = 1 and the second
// 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In and InOut variants of a curve from its In form, so each family is written once.
template <class In>
float OutOf(In in, float t) { return 1.0f - in(1.0f - t); }
// Two half-size copies that meet at 0.5. With InQuad, 0.25 gives 0.5² / 2 = 0.125 and 0.75 gives 1
// - 0.125 = 0.875.
template <class In>
float InOutOf(In in, float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The power alone would give 2^-10, about 0.001, at 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
// InOutOf halves the curve, so the larger constant dips to about -0.2 to leave -0.1 after halving.
float InBackInOut(float t) {
    return t * t * ((kBackInOutOvershoot + 1.0f) * t - kBackInOutOvershoot);
}
float InElastic(float t) {
    // The formula gives about -0.0005 at 0, so the ends are set exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float period = 0.3f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) *
           std::sin((t - 1.0f - period / 4.0f) * (2.0f * kPi) / period);
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return OutOf(InSine, t);
        case Ease::InOutSine: return InOutOf(InSine, t);
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return OutOf(InQuad, t);
        case Ease::InOutQuad: return InOutOf(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return OutOf(InCubic, t);
        case Ease::InOutCubic: return InOutOf(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return OutOf(InQuart, t);
        case Ease::InOutQuart: return InOutOf(InQuart, t);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return OutOf(InQuint, t);
        case Ease::InOutQuint: return InOutOf(InQuint, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutOf(InExpo, t);
        case Ease::InOutExpo: return InOutOf(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutOf(InCirc, t);
        case Ease::InOutCirc: return InOutOf(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutOf(InBack, t);
        case Ease::InOutBack: return InOutOf(InBackInOut, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutOf(InElastic, t);
        case Ease::InOutElastic: return InOutOf(InElastic, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutOf(InBounce, t);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace engine
