/*
 * Holds the plane and segment tests that are not inline. The two diagonal and segment tests share
 * one helper and differ only in their answer when end points coincide; otherwise SegmentsMeet
 * decides.
 */
#include "fracture/geometry/math_utils.h"

#include <cmath>

namespace MathUtils {

namespace {

bool LinesIntersectInternal(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2,
                            bool includeSharedEndpoints) {
    if (Coincide(a1, b1) || Coincide(a1, b2) || Coincide(a2, b1) || Coincide(a2, b2)) {
        return includeSharedEndpoints;
    }
    return SegmentsMeet(a1, a2, b1, b2);
}

}  // namespace

glm::vec3 Normalize(glm::vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    return length > NORMALIZE_MIN_LENGTH ? v / length : glm::vec3(0.0f);
}

bool LinePlaneIntersection(glm::vec3 a, glm::vec3 b, glm::vec3 n, glm::vec3 p0, glm::vec3& x,
                           float& s) {
    s = 0.0f;
    x = glm::vec3(0.0f);
    if (Coincide(a, b) || Dot(n, n) < COINCIDENT_DISTANCE_SQUARED) return false;
    // A segment parallel to the plane divides by zero, and the infinite or NaN result is rejected
    // by the next check. From height 1 to height -3 over the plane z = 0, s is -1 / -4 = 0.25.
    s = Dot(n, p0 - a) / Dot(n, b - a);
    if (s < 0.0f || s > 1.0f || std::isnan(s)) return false;
    x = a + (b - a) * s;
    return true;
}

bool IsPointOnRightSideOfLine(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, c - a) <= 0.0f;
}

bool LinesIntersect(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2) {
    return LinesIntersectInternal(a1, a2, b1, b2, false);
}

bool IsQuadConvex(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2) {
    return LinesIntersectInternal(a1, a2, b1, b2, true);
}

}  // namespace MathUtils
