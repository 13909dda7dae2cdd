#pragma once
// CapsuleCollider: a capsule centred at `center`, `height` long from tip to
// tip (caps included) along the local axis `direction` (0 = x, 1 = y, 2 = z),
// with `radius`. The scale along the axis scales the height, the larger of
// the other two the radius. A height below twice the radius gives a ball.

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

private:
    physics_detail::ColliderGeometry BuildGeometry(const Vector3& scale) const override;

    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
    static const ComponentRegistration<CapsuleCollider> _registration;
};

}  // namespace engine
