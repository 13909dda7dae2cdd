#pragma once
// Cubic Bézier segments of a path given as control points:
//   anchor, handle, handle, anchor, handle, handle, anchor, ...
// An open path of n anchors has 3n − 2 points; a closed one has 3n, its last
// two handles leading from the last anchor back to the first.

#include <array>
#include <vector>

#include "platform/math.h"

namespace engine::Bezier {

/// Whole segments the points make (extra points at the end are ignored).
int SegmentCount(int pointCount, bool closed);
/// The four control points of segment `segment`.
std::array<Vector3, 4> SegmentPoints(const std::vector<Vector3>& points, int segment, bool closed);
/// The point at `t` in [0, 1] of one cubic segment.
Vector3 Evaluate(const std::array<Vector3, 4>& segment, float t);

}  // namespace engine::Bezier
