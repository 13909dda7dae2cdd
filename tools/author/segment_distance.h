#pragma once
// Distance from a point to a segment, on the ground plan (2D) or in space (3D).

#include <algorithm>

#include <glm/glm.hpp>

namespace author {

/// How far p lies from segment a–b; `along` gets the nearest point's place on
/// it, 0 at a to 1 at b.
template <typename Point>
float DistanceToSegment(const Point& p, const Point& a, const Point& b, float* along = nullptr) {
    const Point ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    if (along) *along = t;
    return glm::length(p - (a + ab * t));
}

}  // namespace author
