#pragma once
// Collider: the base of the shapes objects collide with (box, sphere, capsule,
// convex mesh, terrain). A collider moves with the nearest Rigidbody on its
// object or an ancestor (together they form that body's shape); without one it
// is static. The transform's scale applies to the shape.
//
// A trigger collider does not collide: it reports OnTriggerEnter/Stay/Exit
// for every collider it overlaps, when at least one of the two moves with a
// body. Tag and layer are those of the collider's object.

#include <memory>

#include "platform/bounds.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_material.h"

namespace engine {

class Rigidbody;
template <class T> struct ComponentRegistration;

namespace physics_detail {
struct Access;
struct ColliderGeometry;
struct ColliderState;
}  // namespace physics_detail

class Collider : public Component {
public:
    ~Collider() override;

    // [SECTION] Authored settings ("isTrigger", "material")
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    // [SECTION] Lifecycle: enabled colliders are in the physics world.
    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] World
    /// The body this collider moves with, or null when it is static.
    Rigidbody* AttachedRigidbody() const;
    /// World-space box around the shape; a point at the object while disabled.
    Bounds GetBounds() const;
    /// The point of the shape closest to `position`, or `position` itself when it
    /// is inside (below the surface, for terrain). While disabled: `position`.
    Vector3 ClosestPoint(const Vector3& position) const;

protected:
    Collider();
    /// Derived setters call this after changing the shape.
    void ShapeChanged();
    /// The shape at a world scale (absolute lossy scale of the transform).
    virtual physics_detail::ColliderGeometry BuildGeometry(const Vector3& scale) const = 0;

    bool _isTrigger = false;
    PhysicsMaterial _material;

private:
    friend struct physics_detail::Access;
    std::unique_ptr<physics_detail::ColliderState> _state;  // while in the world
};

}  // namespace engine
