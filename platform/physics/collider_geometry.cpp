/*
 * Pairs each Bullet shape with plain numbers describing the same solid, so that distance and
 * overlap questions can be answered exactly without Bullet. The factory functions clamp their
 * input, fill the exact fields and build the shape. The queries then switch on the kind and read
 * just the fields that kind filled. Points passed to them are in the shape's frame, so callers
 * take out the offset first.
 */
#include "platform/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/convex_hull.h"
#include "platform/physics/heightfield.h"

namespace engine::physics_detail {
namespace {

// Bullet keeps convex shapes apart by a margin; it is kept inside the exact
// surface (boxes, hulls) or is the surface itself (spheres, capsules).
constexpr float kMargin = 0.04f;
// Lower limit for radii and half extents. Zero or negative sizes are raised to it, so the shapes
// keep a positive size and the divisions in ClosestPoint stay finite.
constexpr float kMinExtent = 1e-4f;

// The index must be 0, 1 or 2, which holds for the stored capsule axis because Capsule clamps it.
Vector3 AxisVector(int axis) {
    Vector3 v{0.0f};
    v[axis] = 1.0f;
    return v;
}

}  // namespace

// A function-local static, built on the first call and shared by all callers, who must not delete
// it.
btCollisionShape& EmptyShape() {
    static btEmptyShape shape;
    return shape;
}

ColliderGeometry ColliderGeometry::Sphere(float radius, const Vector3& center) {
    ColliderGeometry geometry;
    geometry.kind = Kind::Sphere;
    geometry.radius = std::max(radius, kMinExtent);
    geometry.offset.position = center;
    geometry.shape = std::make_unique<btSphereShape>(geometry.radius);
    geometry.volume = 4.0f / 3.0f * Mathf::PI * geometry.radius * geometry.radius * geometry.radius;
    return geometry;
}

ColliderGeometry ColliderGeometry::Box(const Vector3& halfExtents, const Vector3& center) {
    ColliderGeometry geometry;
    geometry.kind = Kind::Box;
    geometry.halfExtents = glm::max(halfExtents, Vector3(kMinExtent));
    geometry.offset.position = center;
    auto box = std::make_unique<btBoxShape>(ToBt(geometry.halfExtents));
    const float smallest = std::min({geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z});
    // The margin may take up at most half of the thinnest side: with a smallest half extent of
    // 0.02 the limit is 0.01.
    if (0.5f * smallest < box->getMargin()) box->setMargin(0.5f * smallest);  // keeps the outer size
    geometry.shape = std::move(box);
    geometry.volume = 8.0f * geometry.halfExtents.x * geometry.halfExtents.y * geometry.halfExtents.z;
    return geometry;
}

ColliderGeometry ColliderGeometry::Capsule(float radius, float height, int axis, const Vector3& center) {
    ColliderGeometry geometry;
    geometry.kind = Kind::Capsule;
    geometry.axis = std::clamp(axis, 0, 2);
    geometry.radius = std::max(radius, kMinExtent);
    // The height counts both caps. Height 2 and radius 0.5 give a half segment of 0.5, while
    // height 0.6 with the same radius gives -0.2, which becomes 0 and leaves a plain sphere.
    geometry.halfSegment = std::max(0.0f, 0.5f * height - geometry.radius);
    geometry.offset.position = center;
    const float cylinder = 2.0f * geometry.halfSegment;
    // Bullet has a separate capsule class for each axis, and all three take the cylinder's length
    // without the caps.
    if (geometry.axis == 0) {
        geometry.shape = std::make_unique<btCapsuleShapeX>(geometry.radius, cylinder);
    } else if (geometry.axis == 1) {
        geometry.shape = std::make_unique<btCapsuleShape>(geometry.radius, cylinder);
    } else {
        geometry.shape = std::make_unique<btCapsuleShapeZ>(geometry.radius, cylinder);
    }
    const float r = geometry.radius;
    // A cylinder plus one whole sphere for the two caps: radius 0.5 and cylinder 1 give about
    // 0.785 + 0.524 = 1.309.
    geometry.volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
    return geometry;
}

ColliderGeometry ColliderGeometry::Hull(std::shared_ptr<const ConvexHull> hull) {
    ColliderGeometry geometry;
    geometry.kind = Kind::ConvexHull;
    // The hull must not be null. Its vertices are stored relative to its centroid, so this offset
    // puts them back where they were in the object's frame.
    geometry.offset.position = hull->Centroid();
    std::vector<Vector3> points;
    const float margin = hull->Shrunk(kMargin, points);
    // Bullet copies the points, so the local vector may go away afterwards. Shrunk falls back to
    // the hull's own vertices, which keeps points[0] valid.
    auto shape = std::make_unique<btConvexHullShape>(&points[0].x, int(points.size()), int(sizeof(Vector3)));
    // Bullet adds the margin around the points, restoring what Shrunk took off. When nothing could
    // be shrunk the margin is still 0.001, and the Bullet shape is larger than the exact hull by
    // that much.
    shape->setMargin(std::max(margin, 1e-3f));
    geometry.shape = std::move(shape);
    geometry.volume = hull->Volume();
    geometry.innerRadius = hull->InnerRadius();
    geometry.outerRadius = hull->OuterRadius();
    // Moved last, because the lines above still read through the pointer.
    geometry.hull = std::move(hull);
    return geometry;
}

ColliderGeometry ColliderGeometry::Terrain(std::shared_ptr<const Heightfield> field) {
    ColliderGeometry geometry;
    geometry.kind = Kind::Heightfield;
    // Bullet centres the field on its bounding box.
    geometry.offset.position = Vector3(0.5f * field->size.x, 0.5f * (field->minHeight + field->maxHeight),
                                       0.5f * field->size.z);
    // Bullet keeps a pointer to the heights instead of copying them. The geometry therefore holds
    // the field too, and the heights must not be reallocated while the shape lives.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field->resolution, field->resolution,
                                                             field->heights.data(), field->minHeight,
                                                             field->maxHeight, 1, false);
    // Bullet spaces the samples one unit apart, so x and z are stretched to the cell size while
    // heights stay as they are.
    shape->setLocalScaling(btVector3(field->CellWidth(), 1.0f, field->CellLength()));
    // Precomputes height ranges for blocks of cells to speed up ray casts. It reads the heights
    // now, so later edits to them would leave the ranges stale.
    shape->buildAccelerator();
    geometry.shape = std::move(shape);
    geometry.heightfield = std::move(field);
    return geometry;
}

// A point inside a solid is returned unchanged, which lets callers treat a zero distance as an
// overlap.
Vector3 ColliderGeometry::ClosestPoint(const Vector3& point) const {
    switch (kind) {
        case Kind::None:
            return point;
        case Kind::Sphere: {
            const float distance = glm::length(point);
            // The division is reached only when the distance exceeds the positive radius, so it is
            // never by zero. With radius 2, (5, 0, 0) is scaled by 2/5 to (2, 0, 0).
            return distance <= radius ? point : point * (radius / distance);
        }
        case Kind::Box:
            return glm::clamp(point, -halfExtents, halfExtents);
        case Kind::Capsule: {
            // Reduces the capsule to a ball around the nearest point of its segment. For axis 1,
            // half segment 0.5 and radius 0.5, the point (2, 0.5, 0) has (0, 0.5, 0) on the axis
            // and ends at (0.5, 0.5, 0).
            const Vector3 onAxis = AxisVector(axis) * std::clamp(point[axis], -halfSegment, halfSegment);
            const Vector3 away = point - onAxis;
            const float distance = glm::length(away);
            return distance <= radius ? point : onAxis + away * (radius / distance);
        }
        case Kind::ConvexHull:
            return hull->ClosestPoint(point);
        case Kind::Heightfield:
            // The field counts from its corner, the shape from its centre, so the offset is added
            // going in and taken off coming out.
            return heightfield->ClosestPoint(point + offset.position) - offset.position;
    }
    return point;
}

bool ColliderGeometry::IntersectsSphere(const Vector3& center, float sphereRadius) const {
    switch (kind) {
        case Kind::None:
            return false;
        case Kind::Sphere: {
            const float reach = radius + sphereRadius;
            // Squares are compared to avoid a root, and exact touching counts as an overlap.
            return glm::dot(center, center) <= reach * reach;
        }
        case Kind::Box:
        case Kind::Capsule: {
            // A centre inside the solid is its own closest point, so the difference is zero and
            // the test succeeds.
            const Vector3 d = ClosestPoint(center) - center;
            return glm::dot(d, d) <= sphereRadius * sphereRadius;
        }
        case Kind::ConvexHull: {
            const float distance2 = glm::dot(center, center);
            const float outer = outerRadius + sphereRadius;
            // With inner radius 1, outer radius 1.7 and a ball of 0.5, centres beyond 2.2 miss and
            // those within 1.5 hit; only the band between needs the full hull test.
            if (distance2 > outer * outer) return false;
            const float inner = innerRadius + sphereRadius;
            if (distance2 <= inner * inner) return true;
            return hull->IntersectsSphere(center, sphereRadius);
        }
        case Kind::Heightfield:
            return heightfield->IntersectsSphere(center + offset.position, sphereRadius);
    }
    return false;
}

Bounds ColliderGeometry::WorldBounds(const Pose& pose) const {
    if (!shape) return Bounds{pose.position, Vector3(0.0f)};
    if (kind == Kind::ConvexHull) {
        // Bullet's box of a hull adds its margin twice over; the hull's own corners are exact.
        Bounds bounds{pose.TransformPoint(hull->Vertices()[0]), Vector3(0.0f)};
        // The box starts at the first vertex with no size, so the world origin is not drawn into
        // it.
        for (const Vector3& vertex : hull->Vertices()) bounds.Encapsulate(pose.TransformPoint(vertex));
        return bounds;
    }
    btVector3 low;
    btVector3 high;
    shape->getAabb(pose.ToBt(), low, high);
    return Bounds::FromMinMax(ToGlm(low), ToGlm(high));
}

}  // namespace engine::physics_detail
