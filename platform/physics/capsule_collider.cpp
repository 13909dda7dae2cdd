/*
 * Turns the authored radius, height and axis into scaled capsule geometry; the setters store their
 * value and then call ShapeChanged.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider_geometry.h"
#include "platform/physics/physics_registration.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(CapsuleCollider, RF_COLLIDER_FIELDS, RF_NAMED_FIELD("center", _center),
                            RF_NAMED_FIELD("radius", _radius), RF_NAMED_FIELD("height", _height),
                            RF_NAMED_FIELD("direction", _direction));

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

physics_detail::ColliderGeometry CapsuleCollider::BuildGeometry(const Vector3& scale) const {
    // Clamped here as well as in the setter, because the registered field can be filled without it
    // and the value indexes scale.
    const int axis = std::clamp(_direction, 0, 2);
    // Adding 1 and 2 modulo 3 picks the other two axes. For axis 1, scale (2, 3, 1), radius 0.5
    // and height 2 become radius 1 and height 6.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    return physics_detail::ColliderGeometry::Capsule(std::abs(_radius) * across, std::abs(_height) * scale[axis],
                                                     axis, _center * scale);
}

}  // namespace engine
