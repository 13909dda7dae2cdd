/*
 * Evaluates piecewise linear ramps: both public functions give Interpolate a way to read each
 * stop's time and value, and a result for an empty list.
 */
#include "platform/render/gradient.h"

namespace engine {
namespace {

/// Linear interpolation over stops that have a time and a value.
template <class Stop, class TimeOf, class ValueOf, class Value>
Value Interpolate(const std::vector<Stop>& stops, float t, TimeOf timeOf, ValueOf valueOf,
                  Value none) {
    if (stops.empty()) return none;
    if (t <= timeOf(stops.front())) return valueOf(stops.front());
    for (size_t i = 1; i < stops.size(); ++i) {
        const float end = timeOf(stops[i]);
        // The first stop at or after t closes the segment. With stops at 0, 0.5 and 1, t = 0.6
        // gives f = 0.2 between the last two. Two stops at one time make a step, with the earlier
        // value at that time.
        if (t <= end) {
            const float start = timeOf(stops[i - 1]);
            const float f = end > start ? (t - start) / (end - start) : 1.0f;
            return valueOf(stops[i - 1]) + (valueOf(stops[i]) - valueOf(stops[i - 1])) * f;
        }
    }
    return valueOf(stops.back());
}

}  // namespace

Color EvaluateGradient(const std::vector<GradientKey>& keys, float t) {
    return Interpolate(
        keys, t, [](const GradientKey& key) { return key.time; },
        [](const GradientKey& key) { return key.color; }, Colors::white);
}

float EvaluateCurve(const std::vector<Vector2>& points, float t) {
    return Interpolate(
        points, t, [](const Vector2& point) { return point.x; },
        [](const Vector2& point) { return point.y; }, 1.0f);
}

}  // namespace engine
