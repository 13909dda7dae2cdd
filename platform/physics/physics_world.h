#pragma once
// The physics world shared by the engine's scenes (Bullet behind an
// implementation file). Bodies and colliders are components that register
// here while they are enabled; the engine steps the world once per fixed step.

#include <cstddef>
#include <memory>

#include "platform/math.h"

namespace engine {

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

    /// Rigid bodies in the world, for statistics.
    size_t BodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
