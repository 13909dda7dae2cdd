#pragma once
// ShellPathProbe: where a shell's path ends, as the player is shown it. A
// point of the path ends it when it comes within a reach (1.5, or the shell's
// own size when larger) of a collider of the collidable layers, or goes under
// the terrain; the end is then marked on the terrain's surface. The truck's trajectory preview (its dots and ring) and
// the drone's ground reticle both follow their paths with it, so both marks
// agree with where their shells burst within the same tolerance.

#include "platform/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/ref.h"

namespace engine {
class Scene;
class TerrainCollider;
}  // namespace engine

class ShellPathProbe {
public:
    /// A path ends this close to a collidable collider.
    static constexpr float kImpactRadius = 1.5f;

    ShellPathProbe() = default;
    /// Finds the scene's terrain collider.
    explicit ShellPathProbe(engine::Scene& scene);

    /// The path ends at `point`, with `collidable` the layers whose colliders end it.
    bool Meets(const engine::Vector3& point, engine::LayerMask collidable,
               float reach = kImpactRadius) const;
    /// Where the end of the path at `point` is marked: the closest point of the
    /// terrain, or the surface above a point that went under it.
    engine::Vector3 MarkOf(const engine::Vector3& point) const;

private:
    engine::Ref<engine::TerrainCollider> _terrainCollider;
};
