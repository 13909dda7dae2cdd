#pragma once
// The vector rules shared by the whole fracture library (when two points are
// the same point, how a vector is normalised) and the plane and 2D predicates
// of slicing and cap triangulation. All of it is float32 arithmetic; the exact
// operation order matters for which side of a line or plane a point falls.

#include <glm/glm.hpp>

namespace MathUtils {

/// Two points coincide when their squared distance is below this bound.
inline constexpr float COINCIDENT_DISTANCE_SQUARED = 1e-10f;
/// Normalising leaves vectors no longer than this as the zero vector.
inline constexpr float NORMALIZE_MIN_LENGTH = 1e-5f;

/// Dot product summed as (x·x + y·y) + z·z.
inline float Dot(glm::vec3 a, glm::vec3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
inline float Dot(glm::vec2 a, glm::vec2 b) { return a.x * b.x + a.y * b.y; }
/// 2D cross product (x1, y1) × (x2, y2) = x1·y2 - y1·x2.
inline float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

inline bool Coincide(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return Dot(d, d) < COINCIDENT_DISTANCE_SQUARED;
}
inline bool Coincide(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return Dot(d, d) < COINCIDENT_DISTANCE_SQUARED;
}

/// Divides by the length when it exceeds NORMALIZE_MIN_LENGTH, else the zero vector.
glm::vec3 Normalize(glm::vec3 v);

/// Signed distance of p from the plane through o with normal n, scaled by |n|:
/// n.x·(p.x - o.x) + n.y·(p.y - o.y) + n.z·(p.z - o.z), summed in this order.
inline float PlaneSide(glm::vec3 p, glm::vec3 n, glm::vec3 o) {
    return n.x * (p.x - o.x) + n.y * (p.y - o.y) + n.z * (p.z - o.z);
}

/// Intersection of segment a→b with the plane through p0 with normal n. `s` is
/// the segment parameter (written even on failure), `x` the point (zero on
/// failure). False when a and b coincide, n is zero, or s is outside [0, 1] or NaN.
bool LinePlaneIntersection(glm::vec3 a, glm::vec3 b, glm::vec3 n, glm::vec3 p0, glm::vec3& x,
                           float& s);

/// (b - a) × (c - a) ≤ 0: c lies on the right of a→b, or on the line.
bool IsPointOnRightSideOfLine(glm::vec2 a, glm::vec2 b, glm::vec2 c);

/// Segments a1–a2 and b1–b2 cross or touch; segments sharing an end point do not count.
bool LinesIntersect(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2);

/// The orientation half of LinesIntersect: the segments cross or touch, with
/// no test of coinciding end points (the caller knows which points are shared).
/// Inline: the constrained cap walk calls it for every edge it looks at.
inline bool SegmentsMeet(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2) {
    const float d1 = Cross(a1 - b1, b2 - b1);
    const float d2 = Cross(a2 - b1, b2 - b1);
    if (!((d1 >= 0.0f && d2 <= 0.0f) || (d1 <= 0.0f && d2 >= 0.0f))) return false;
    const float e1 = (a2.y - a1.y) * (b1.x - a1.x) - (a2.x - a1.x) * (b1.y - a1.y);
    const float e2 = (a2.y - a1.y) * (b2.x - a1.x) - (a2.x - a1.x) * (b2.y - a1.y);
    return (e1 >= 0.0f && e2 <= 0.0f) || (e1 <= 0.0f && e2 >= 0.0f);
}

/// The diagonals a1–a2 and b1–b2 of a quadrilateral cross (shared end points count).
bool IsQuadConvex(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2);

}  // namespace MathUtils

namespace Vector3Extensions {

/// The slicer's side test: points on the plane count as above.
inline bool IsAbovePlane(glm::vec3 p, glm::vec3 n, glm::vec3 o) {
    return MathUtils::PlaneSide(p, n, o) >= 0.0f;
}

}  // namespace Vector3Extensions
