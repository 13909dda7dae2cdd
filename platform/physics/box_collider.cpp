/*
 * Describes a box to the physics module; both setters store their value before calling
 * ShapeChanged.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/collider_geometry.h"
#include "platform/physics/physics_registration.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(BoxCollider, RF_COLLIDER_FIELDS, RF_NAMED_FIELD("center", _center),
                            RF_NAMED_FIELD("size", _size));

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

physics_detail::ColliderGeometry BoxCollider::BuildGeometry(const Vector3& scale) const {
    // The absolute value lets a negative size give the same box: size (2, -4, 1) at scale (1, 1,
    // 2) has half extents (1, 2, 1).
    return physics_detail::ColliderGeometry::Box(0.5f * glm::abs(_size) * scale, _center * scale);
}

}  // namespace engine
