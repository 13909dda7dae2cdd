/*
 * Runs the physics step in a fixed order and sets up and takes down the Bullet world behind it.
 * Changes made by game code go into Bullet first, then the simulation runs, then poses return to
 * the transforms, and contact events come last. Bullet objects lead back to the module's records
 * through their user index and user pointer, which both the pair filter and the collider look-up
 * rely on. The records belong to the components, so taking the world down detaches them instead of
 * deleting them.
 */
#include "platform/physics/physics_world.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/physics_world_internal.h"

namespace engine {
namespace physics_detail {
namespace {

/// The body a Bullet object moves with, or null for a static collider.
const BodyState* OwnerBody(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The kind decides which type the user pointer has, so it must be read before the cast.
    switch (ObjectKind(object->getUserIndex())) {
        case ObjectKind::Body: return static_cast<const BodyState*>(object->getUserPointer());
        case ObjectKind::BodyTrigger: return static_cast<const ColliderState*>(object->getUserPointer())->body;
        case ObjectKind::StaticCollider: return nullptr;
    }
    return nullptr;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // An installed filter callback replaces Bullet's own group and mask test, so that test is
    // repeated here. With the masks of MaskOf, a kinematic solid (2) and a static solid (mask 9)
    // do not pair, since 2 & 9 is 0.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
        return false;
    }
    const BodyState* owner = OwnerBody(a);
    // Two null owners are not a shared body, so for a static collider the group test alone
    // decides.
    return owner == nullptr || owner != OwnerBody(b);
}

WorldState::WorldState()
    : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(ToBt(gravity));
    // Only what moves needs its box refreshed each step; static colliders moved
    // by game code refresh theirs when they are placed.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
}

WorldState::~WorldState() {
    // Components that outlive the world keep their records, detached from it.
    for (JointState* joint : joints) {
        if (joint->inWorld) world.removeConstraint(joint->constraint.get());
        joint->inWorld = false;
        joint->world = nullptr;
        joint->own = joint->connected = nullptr;
    }
    for (ColliderState* collider : colliders) {
        TakeOut(*collider);
        collider->world = nullptr;
        collider->body = nullptr;
    }
    for (BodyState* body : bodies) {
        if (body->inWorld) world.removeRigidBody(body->body.get());
        body->inWorld = false;
        body->world = nullptr;
        body->solids.clear();
        body->triggers.clear();
        body->shapes.clear();
        body->soleShape = nullptr;
        body->joints.clear();
        // The Bullet body holds a plain pointer to its shape, so it gets the empty shape before
        // the compound is destroyed.
        body->body->setCollisionShape(&EmptyShape());
        body->compound.reset();
    }
}

std::string ObjectPath(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) {
        path = t->gameObject().Name() + "/" + path;
    }
    return path;
}

int TransformDepth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

WorldState* WorldState::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Physics().State() : nullptr;
}

ColliderState* WorldState::ColliderOf(const btCollisionObject& object, int childIndex) const {
    switch (ObjectKind(object.getUserIndex())) {
        case ObjectKind::Body: {
            const auto* body = static_cast<const BodyState*>(object.getUserPointer());
            if (!body->compound) return body->soleShape;
            // Valid only while `shapes` keeps the compound's child order. With three shapes, 0 to
            // 2 find a collider, while -1 and 3 give null.
            return childIndex >= 0 && size_t(childIndex) < body->shapes.size() ? body->shapes[size_t(childIndex)]
                                                                               : nullptr;
        }
        case ObjectKind::StaticCollider:
        case ObjectKind::BodyTrigger:
            return static_cast<ColliderState*>(object.getUserPointer());
    }
    return nullptr;
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<physics_detail::WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float deltaTime) {
    physics_detail::WorldState& state = *_state;
    state.Flush();
    state.SyncFromTransforms();
    // The sync can itself invalidate bodies and reattach colliders; these must be rebuilt before
    // the simulation or they would miss the step.
    state.Flush();
    // Zero substeps makes Bullet take one step of exactly `deltaTime`, with no accumulating or
    // splitting of time.
    state.world.stepSimulation(deltaTime, 0);
    state.SettlePlacedStatics();
    state.ProjectJoints();
    state.WriteBack();
    state.aabbsStale = true;
    state.contacts.Collect(state);
    state.contacts.Dispatch();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _state->gravity = gravity;
    _state->world.setGravity(physics_detail::ToBt(gravity));
    // Must follow the world's setGravity, which overwrites the gravity of active bodies and passes
    // over sleeping ones.
    for (physics_detail::BodyState* body : _state->bodies) _state->ApplyGravity(*body);
}

Vector3 PhysicsWorld::Gravity() const { return _state->gravity; }

void PhysicsWorld::SyncTransforms() {
    _state->Flush();
    _state->SyncFromTransforms();
    _state->Flush();
}

// Includes bodies that are out of the Bullet world until their rebuild; AwakeBodyCount leaves
// those out.
size_t PhysicsWorld::BodyCount() const { return _state->bodies.size(); }

size_t PhysicsWorld::AwakeBodyCount() const {
    size_t awake = 0;
    for (const physics_detail::BodyState* body : _state->bodies) {
        if (body->inWorld && !body->IsKinematic() && body->body->isActive()) ++awake;
    }
    return awake;
}

}  // namespace engine
