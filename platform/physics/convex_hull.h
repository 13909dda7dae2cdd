#pragma once
// ConvexHull: the exact convex hull of a point set (module-internal). Mesh
// colliders collide through Bullet's hull shape, which rounds edges by its
// margin; queries that must be exact (overlap, closest point) and the mass
// properties use this hull instead.

#include <optional>
#include <vector>

#include "platform/math.h"

namespace engine::physics_detail {

class ConvexHull {
public:
    /// The hull of the points, or nothing when they span no volume (fewer than
    /// four points off one plane).
    static std::optional<ConvexHull> Build(const std::vector<Vector3>& points);

    /// Hull vertices relative to the centroid: the hull's own frame, used by
    /// every query below.
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    /// The centroid of the solid, in the frame of the input points.
    const Vector3& Centroid() const { return _centroid; }
    float Volume() const { return _volume; }
    /// Distance from the centroid to the nearest face / the farthest vertex.
    float InnerRadius() const { return _innerRadius; }
    float OuterRadius() const { return _outerRadius; }

    bool Contains(const Vector3& point) const;
    /// The closest point of the solid hull: the point itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Exact; callers test the inner and outer balls first (see ColliderGeometry).
    bool IntersectsSphere(const Vector3& center, float radius) const;
    Vector3 Support(const Vector3& direction) const;

    /// The hull shrunk by up to `margin` (at most a quarter of the inner
    /// radius): with the amount returned as its margin, a Bullet hull shape of
    /// these points has its surface where this hull's is.
    float Shrunk(float margin, std::vector<Vector3>& points) const;

private:
    /// Vector from `point` to the closest point of the hull. With a radius ≥ 0
    /// it stops as soon as the distance is known to be within or beyond it.
    Vector3 OffsetToHull(const Vector3& point, float radius) const;
    /// Largest signed distance of the point from the face planes (≤ 0 inside).
    float MaxPlaneDistance(const Vector3& point) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector4> _planes;  // outward unit normal, offset: inside where n·p ≤ w
    Vector3 _centroid{0.0f};
    float _volume = 0.0f;
    float _innerRadius = 0.0f;
    float _outerRadius = 0.0f;
};

}  // namespace engine::physics_detail
