#include "platform/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::Impl {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float) {}
void PhysicsWorld::SetGravity(const Vector3& gravity) { _impl->gravity = gravity; }
Vector3 PhysicsWorld::Gravity() const { return _impl->gravity; }
size_t PhysicsWorld::BodyCount() const { return 0; }

}  // namespace engine
