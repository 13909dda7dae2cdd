#pragma once
// A path through waypoints, as the game's path facility samples it: cubic
// Bézier segments whose handles follow the neighbouring waypoints (a
// Catmull-Rom curve), evenly sampled into a VertexPath.

#include <vector>

#include "platform/math.h"
#include "platform/path/vertex_path.h"

namespace author {

class RouteGeometry {
public:
    /// The game's default vertex spacing of a path (PathCreator).
    static constexpr float kSpacing = 0.1f;
    /// The truck lays its path this far above the ground and rides with its
    /// origin this far above it.
    static constexpr float kPathLift = 0.15f;
    static constexpr float kTruckRide = 0.5f;

    RouteGeometry(const std::vector<engine::Vector3>& waypoints, bool closed);

    /// The Bézier control points (anchor, handle, handle, anchor, ...).
    const std::vector<engine::Vector3>& ControlPoints() const { return _controlPoints; }
    const engine::VertexPath& Path() const { return _path; }
    float Length() const { return _path.Length(); }
    /// Distance along the path of a waypoint.
    float DistanceOf(size_t waypoint) const { return _waypointDistances[waypoint]; }
    engine::Vector3 PointAt(float distance) const;
    /// Unit direction of travel, flattened to the ground plane.
    engine::Vector3 FlatDirectionAt(float distance) const;
    /// Points every `step` metres, from start to end, in (x, z).
    std::vector<engine::Vector2> Polyline(float step) const;

private:
    std::vector<engine::Vector3> _controlPoints;
    engine::VertexPath _path;
    std::vector<float> _waypointDistances;
};

}  // namespace author
