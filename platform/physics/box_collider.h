#pragma once
// BoxCollider: a box of `size` centred at `center` (both in the object's
// local space, scaled by the transform).

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

private:
    physics_detail::ColliderGeometry BuildGeometry(const Vector3& scale) const override;

    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
    static const ComponentRegistration<BoxCollider> _registration;
};

}  // namespace engine
