#pragma once
// The physics world shared by the engine's scenes (Bullet behind an
// implementation file). Bodies, colliders and joints are components that are
// in the world while they are enabled; the engine steps the world once per
// fixed step. The world outlives scene loads; so do its settings.

#include <cstddef>
#include <memory>

#include "platform/math.h"

namespace engine {

namespace physics_detail {
struct WorldState;
}  // namespace physics_detail

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step: transforms moved by game code are pushed to their bodies,
    /// the simulation advances by `deltaTime`, body poses are written back and
    /// trigger/collision events are dispatched to the components.
    void Step(float deltaTime);

    /// World gravity; a setting that survives scene loads. Applies from the next step.
    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;

    /// Pushes transforms written since the last step to bodies and colliders now.
    void SyncTransforms();

    /// Rigid bodies in the world, and those of them that are dynamic and awake, for statistics.
    size_t BodyCount() const;
    size_t AwakeBodyCount() const;

    /// The module's shared state (Bullet objects and registries); for platform/physics only.
    physics_detail::WorldState& State() { return *_state; }

private:
    std::unique_ptr<physics_detail::WorldState> _state;
};

}  // namespace engine
