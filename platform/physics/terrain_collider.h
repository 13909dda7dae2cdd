#pragma once
// TerrainCollider: collides with the Terrain on the same object. It is always
// static, even below a Rigidbody.

#include "platform/physics/collider.h"

namespace engine {

class TerrainCollider final : public Collider {
public:
    /// Takes up a change of the terrain's heights or size (Terrain calls it).
    void TerrainChanged() { ShapeChanged(); }

private:
    physics_detail::ColliderGeometry BuildGeometry(const Vector3& scale) const override;

    static const ComponentRegistration<TerrainCollider> _registration;
};

}  // namespace engine
