/*
 * Builds a smooth path through waypoints and answers distance queries on it. The constructor
 * derives the control points, samples them into the vertex path and then locates each waypoint on
 * that path. The point and direction queries stop at the ends instead of wrapping, even on a
 * closed route.
 */
#include "tools/author/level_route.h"

#include <algorithm>
#include <cmath>

namespace author {

using engine::Vector3;

RouteGeometry::RouteGeometry(const std::vector<Vector3>& waypoints, bool closed) {
    const size_t n = waypoints.size();
    // Neighbour lookup past the ends: a closed route wraps, so -1 is the last waypoint, while an
    // open one repeats its end waypoint, which halves the tangent there.
    auto at = [&](long i) {
        if (closed) return waypoints[size_t((i % long(n) + long(n)) % long(n))];
        return waypoints[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    // Handles a third of the way along the Catmull-Rom tangents.
    auto tangent = [&](size_t i) { return (at(long(i) + 1) - at(long(i) - 1)) * 0.5f; };
    // An open route of 4 waypoints gives 10 control points; a closed one gives 12, the last two
    // being handles back to the first anchor, which is not repeated.
    for (size_t i = 0; i < n; ++i) {
        _controlPoints.push_back(waypoints[i]);
        if (i + 1 < n || closed) {
            _controlPoints.push_back(waypoints[i] + tangent(i) / 3.0f);
            _controlPoints.push_back(at(long(i) + 1) - tangent((i + 1) % n) / 3.0f);
        }
    }
    _path = engine::VertexPath(_controlPoints, closed, kSpacing, engine::Matrix4(1.0f));
    for (const Vector3& waypoint : waypoints) {
        _waypointDistances.push_back(_path.GetClosestDistanceAlongPath(waypoint));
    }
    // A nearest-point search could settle on an earlier pass through the same spot, so the end of
    // an open route is pinned to the full length.
    if (!closed && !_waypointDistances.empty()) _waypointDistances.back() = _path.Length();
}

Vector3 RouteGeometry::PointAt(float distance) const {
    return _path.GetPointAtDistance(distance, engine::EndOfPathInstruction::Stop);
}

Vector3 RouteGeometry::FlatDirectionAt(float distance) const {
    Vector3 direction = _path.GetDirectionAtDistance(distance, engine::EndOfPathInstruction::Stop);
    direction.y = 0.0f;
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : Vector3(0.0f, 0.0f, 1.0f);
}

std::vector<engine::Vector2> RouteGeometry::Polyline(float step) const {
    std::vector<engine::Vector2> points;
    const float length = _path.Length();
    // The end is added separately, so the last gap may be shorter: length 10 and step 4 give 0, 4,
    // 8, 10. The step must be positive for the loop to advance.
    for (float d = 0.0f; d < length; d += step) {
        const Vector3 p = PointAt(d);
        points.emplace_back(p.x, p.z);
    }
    const Vector3 end = PointAt(length);
    points.emplace_back(end.x, end.z);
    return points;
}

}  // namespace author
