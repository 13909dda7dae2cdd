/*
 * Splits a flat list of control points into cubic segments that share their anchors, and evaluates
 * a segment by weighting its four points.
 */
#include "platform/path/bezier.h"

namespace engine::Bezier {

// Seven points make two open segments, (7 - 1) / 3, and six make two closed ones, 6 / 3.
int SegmentCount(int pointCount, bool closed) {
    if (closed) return pointCount >= 3 ? pointCount / 3 : 0;
    return pointCount >= 4 ? (pointCount - 1) / 3 : 0;
}

std::array<Vector3, 4> SegmentPoints(const std::vector<Vector3>& points, int segment, bool closed) {
    const size_t first = size_t(segment) * 3;
    // A closed path's last segment ends on the first anchor.
    const size_t last = closed && first + 3 >= size_t(SegmentCount(int(points.size()), true)) * 3
                            ? 0
                            : first + 3;
    return {points[first], points[first + 1], points[first + 2], points[last]};
}

Vector3 Evaluate(const std::array<Vector3, 4>& s, float t) {
    const float u = 1.0f - t;
    return s[0] * (u * u * u) + s[1] * (3.0f * u * u * t) + s[2] * (3.0f * u * t * t) +
           s[3] * (t * t * t);
}

}  // namespace engine::Bezier
