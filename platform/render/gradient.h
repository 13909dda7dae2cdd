#pragma once
// Values that change along 0–1: colour gradients (particles over their life,
// terrain by height) and curves of (time, value) points.

#include <vector>

#include "platform/math.h"

namespace engine {

/// One stop of a colour gradient at `time` (0–1).
struct GradientKey {
    float time = 0.0f;
    Color color = Colors::white;
};

/// The colour at t between the keys (in time order; held past the ends); white without keys.
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t);
/// The value at t of (time, value) points in time order, straight between them; 1 without points.
float EvaluateCurve(const std::vector<Vector2>& points, float t);

}  // namespace engine
