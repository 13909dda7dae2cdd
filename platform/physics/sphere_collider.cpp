/*
 * Turns a ball's centre and radius into its collision geometry; each setter stores its value and
 * then reports the change through ShapeChanged.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider_geometry.h"
#include "platform/physics/physics_registration.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(SphereCollider, RF_COLLIDER_FIELDS, RF_NAMED_FIELD("center", _center),
                            RF_NAMED_FIELD("radius", _radius));

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

physics_detail::ColliderGeometry SphereCollider::BuildGeometry(const Vector3& scale) const {
    // Radius 0.5 under scale (1, 2, 3) gives 1.5, while the centre scales axis by axis. A negative
    // radius counts by its magnitude.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return physics_detail::ColliderGeometry::Sphere(std::abs(_radius) * largest, _center * scale);
}

}  // namespace engine
