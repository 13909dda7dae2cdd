#pragma once
// SphereCollider: a ball of `radius` centred at `center` (local space); the
// largest axis of the transform's scale scales the radius.

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    physics_detail::ColliderGeometry BuildGeometry(const Vector3& scale) const override;

    Vector3 _center{0.0f};
    float _radius = 0.5f;
    static const ComponentRegistration<SphereCollider> _registration;
};

}  // namespace engine
