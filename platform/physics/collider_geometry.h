#pragma once
// ColliderGeometry: a collider's Bullet shape together with its exact form,
// which the queries test against (module-internal). Both are in the shape's
// frame, placed by `offset` in the collider object's frame (world-unit
// distances, the object's axes).

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/bounds.h"
#include "platform/math.h"
#include "platform/physics/bullet_math.h"

namespace engine::physics_detail {

class ConvexHull;
struct Heightfield;

struct ColliderGeometry {
    enum class Kind { None, Sphere, Box, Capsule, ConvexHull, Heightfield };

    // What the overlap tests read comes first (one cache line for most shapes).
    Kind kind = Kind::None;
    float radius = 0.0f;          // sphere, capsule
    Vector3 halfExtents{0.0f};    // box
    int axis = 1;                 // capsule
    float halfSegment = 0.0f;     // capsule: half the distance between the cap centres
    float innerRadius = 0.0f;     // hull: balls about its centroid inside it / around it,
    float outerRadius = 0.0f;     // which settle most overlap tests without the hull
    std::shared_ptr<const ConvexHull> hull;
    std::shared_ptr<const Heightfield> heightfield;
    std::unique_ptr<btCollisionShape> shape;
    Pose offset;
    float volume = 0.0f;

    static ColliderGeometry Sphere(float radius, const Vector3& center);
    static ColliderGeometry Box(const Vector3& halfExtents, const Vector3& center);
    static ColliderGeometry Capsule(float radius, float height, int axis, const Vector3& center);
    /// A hull in the collider object's frame (its centroid becomes the offset).
    static ColliderGeometry Hull(std::shared_ptr<const ConvexHull> hull);
    static ColliderGeometry Terrain(std::shared_ptr<const Heightfield> field);

    bool Empty() const { return kind == Kind::None; }
    /// Exact tests in the shape's frame.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool IntersectsSphere(const Vector3& center, float radius) const;
    /// World box of the shape placed at `pose` (the shape's frame in the world).
    Bounds WorldBounds(const Pose& pose) const;
};

/// The shape bodies without solid colliders carry (it touches nothing).
btCollisionShape& EmptyShape();

}  // namespace engine::physics_detail
