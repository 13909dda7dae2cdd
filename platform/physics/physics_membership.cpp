// Which bodies, colliders and joints are in the world, which body each
// collider moves with, and the deferred rebuilds (WorldState's membership part).

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace engine::physics_detail {
namespace {

// Removes the first match and does nothing when the item is absent, so callers may try both the
// solid and the trigger list without knowing which one holds it.
template <class T>
void Erase(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// [SECTION] Records

ColliderState::ColliderState(WorldState& world, Collider& collider, uint32_t id)
    : collider(collider), world(&world), id(id) {}

ColliderState::~ColliderState() = default;

BodyState::BodyState(Rigidbody& rigidbody) : rigidbody(rigidbody) {
    // Starting values that let the Bullet body exist before any collider is known; RebuildBody
    // sets the real shape, mass and inertia before adding it to the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &EmptyShape(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to its record, with the user index telling which kind of
    // record the pointer means. The record must therefore keep its address.
    body->setUserPointer(this);
    body->setUserIndex(int(ObjectKind::Body));
    // Gravity is set per body (it has a switch), never taken from the world.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

BodyState::~BodyState() = default;

bool BodyState::IsKinematic() const { return rigidbody.IsKinematic(); }

JointState::JointState(WorldState& world, CharacterJoint& joint) : world(&world), joint(joint) {}

JointState::~JointState() = default;

// [SECTION] Bodies

void WorldState::AddBody(BodyState& body) {
    const Transform& transform = body.rigidbody.transform();
    body.world = this;
    body.depth = TransformDepth(transform);
    body.syncedVersion = transform.Version();
    // Registered before the loop below, because FindOwner looks bodies up in this map.
    bodyByObject[&body.rigidbody.gameObject()] = &body;
    bodies.push_back(&body);
    orderDirty = true;
    // Colliders below that were static or moved with an ancestor's body now move with this one.
    for (Collider* collider : body.rigidbody.GetComponentsInChildren<Collider>()) {
        ColliderState* state = Access::State(*collider);
        if (!state || state->world != this) continue;
        BodyState* owner = FindOwner(*state);
        if (owner != state->body) {
            Reattach(*state, false);
        }
    }
    Invalidate(body);
}

void WorldState::RemoveBody(BodyState& body) {
    // Cleared first so that Invalidate, here and through Reattach below, does not queue the body
    // again.
    body.world = nullptr;  // no longer rebuilt
    Invalidate(body);
    // Must precede the Reattach calls: with the entry gone, FindOwner passes over this body, and
    // its colliders join an ancestor's body or become static.
    bodyByObject.erase(&body.rigidbody.gameObject());
    Erase(bodies, &body);
    Erase(pendingBodies, &body);
    body.pending = false;
    std::vector<ColliderState*> owned = body.solids;
    owned.insert(owned.end(), body.triggers.begin(), body.triggers.end());
    for (ColliderState* collider : owned) Reattach(*collider, false);
}

// The Bullet object itself is kept for reuse; a collider already out is left alone.
void WorldState::TakeOut(ColliderState& collider) {
    if (!collider.objectInWorld) return;
    world.removeCollisionObject(collider.object.get());
    collider.objectInWorld = false;
}

// Bullet skips pairs in which neither object is active, so a sleeping body would not notice a
// static collider placed against it. Marking the collider active lets such pairs be tested until
// SettlePlacedStatics puts it back to sleep.
void WorldState::WakeForOneStep(ColliderState& collider) {
    collider.object->forceActivationState(ACTIVE_TAG);
    if (std::find(placedStatics.begin(), placedStatics.end(), &collider) == placedStatics.end()) {
        placedStatics.push_back(&collider);
    }
}

void WorldState::SettlePlacedStatics() {
    for (ColliderState* collider : placedStatics) {
        // The collider may have been taken out or joined a body since it was placed, so both are
        // checked again.
        if (collider->objectInWorld && !collider->body) collider->object->forceActivationState(ISLAND_SLEEPING);
    }
    placedStatics.clear();
}

void WorldState::Invalidate(BodyState& body) {
    if (body.inWorld) {
        world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    // Copied because InvalidateJoint erases each joint from body.joints.
    const std::vector<JointState*> built = body.joints;
    for (JointState* joint : built) InvalidateJoint(*joint);
    // Out of the Bullet world a body holds no collider's shape, so colliders
    // may drop theirs until the rebuild.
    body.body->setCollisionShape(&EmptyShape());
    body.compound.reset();
    body.shapes.clear();
    body.soleShape = nullptr;
    // The pending flag keeps the body in the queue once, however many changes arrive before the
    // next Flush.
    if (body.world == this && !body.pending) {
        body.pending = true;
        pendingBodies.push_back(&body);
    }
}

// [SECTION] Colliders

BodyState* WorldState::FindOwner(const ColliderState& collider) const {
    if (dynamic_cast<const TerrainCollider*>(&collider.collider)) return nullptr;  // always static
    // The search starts at the collider's own object and climbs, so the nearest body wins: with
    // bodies on both a hip and the thigh below it, a collider under the thigh belongs to the
    // thigh.
    for (const Transform* t = &collider.collider.transform(); t; t = t->Parent()) {
        auto it = bodyByObject.find(&t->gameObject());
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// The caller owns the returned record, while the world's lists hold plain pointers to it; it has
// to come back through RemoveCollider before it is destroyed.
std::unique_ptr<ColliderState> WorldState::AddCollider(Collider& collider) {
    auto state = std::make_unique<ColliderState>(*this, collider, nextColliderId++);
    state->syncedVersion = collider.transform().Version();
    colliders.push_back(state.get());
    Reattach(*state, true);
    return state;
}

// Moves a collider to whichever owner the hierarchy gives it now. Both the body it leaves and the
// one it joins are queued for a rebuild, even when they are the same, which is also how a changed
// shape or trigger flag takes effect. Nothing is built here; that waits for Flush.
void WorldState::Reattach(ColliderState& collider, bool shapeChanged) {
    if (shapeChanged) collider.geometryStale = true;
    // Leave the present owner (or the world, when static)...
    TakeOut(collider);
    if (collider.body) {
        Erase(collider.body->solids, &collider);
        Erase(collider.body->triggers, &collider);
        Invalidate(*collider.body);
    }
    // ...and join the one that holds it now.
    collider.trigger = collider.collider.IsTrigger();
    collider.body = FindOwner(collider);
    if (collider.body) {
        (collider.IsTrigger() ? collider.body->triggers : collider.body->solids).push_back(&collider);
        Invalidate(*collider.body);
    } else if (!collider.pending) {
        collider.pending = true;
        pendingColliders.push_back(&collider);
    }
}

void WorldState::RemoveCollider(std::unique_ptr<ColliderState> collider) {
    // Contacts are told while the record still exists, and the resulting events are dispatched at
    // the very end, when no list refers to the collider any more.
    contacts.ColliderRemoved(*collider);
    TakeOut(*collider);
    if (collider->body) {
        Erase(collider->body->solids, collider.get());
        Erase(collider->body->triggers, collider.get());
        // Makes the body let go of the collider's shape before the record that owns it is
        // destroyed.
        Invalidate(*collider->body);
    }
    Erase(pendingColliders, collider.get());
    Erase(placedStatics, collider.get());
    Erase(colliders, collider.get());
    collider.reset();
    contacts.Dispatch();
}

// [SECTION] Joints

void WorldState::AddJoint(JointState& joint) {
    joints.push_back(&joint);
    InvalidateJoint(joint);
}

void WorldState::RemoveJoint(JointState& joint) {
    InvalidateJoint(joint);
    // InvalidateJoint has just queued the joint, so it is taken out of the queue afterwards.
    Erase(pendingJoints, &joint);
    Erase(joints, &joint);
    joint.pending = false;
    joint.world = nullptr;
}

// Undoes a built joint and queues it again; on a joint not yet built it merely queues. The
// captured frames are kept, so a rebuilt joint returns to its first rest pose instead of adopting
// the bodies' present one.
void WorldState::InvalidateJoint(JointState& joint) {
    if (joint.inWorld) {
        world.removeConstraint(joint.constraint.get());
        joint.inWorld = false;
    }
    if (joint.own) Erase(joint.own->joints, &joint);
    if (joint.connected) Erase(joint.connected->joints, &joint);
    joint.own = joint.connected = nullptr;
    joint.constraint.reset();
    if (!joint.pending) {
        joint.pending = true;
        pendingJoints.push_back(&joint);
    }
}

// [SECTION] Deferred rebuilds

void WorldState::Flush() {
    // A rebuild may hand colliders on to other bodies: go on until all is built.
    for (int round = 0; round < 8 && !(pendingColliders.empty() && pendingBodies.empty()); ++round) {
        std::vector<ColliderState*> statics;
        // The queue is emptied by swapping because Reattach may add to it during the loop.
        // Whatever is still queued after eight rounds waits for the next Flush.
        statics.swap(pendingColliders);
        for (ColliderState* collider : statics) {
            collider->pending = false;
            if (FindOwner(*collider) != collider->body) {
                Reattach(*collider, false);  // re-parented since it was queued
            } else if (!collider->body) {
                // A queued collider that has since joined a body matches neither branch; its
                // body's rebuild takes care of it.
                BuildStatic(*collider);
            }
        }
        std::vector<BodyState*> rebuilt;
        rebuilt.swap(pendingBodies);
        for (BodyState* body : rebuilt) {
            // Cleared before the rebuild so that a body already built this round can be queued
            // again when a later one hands it a collider.
            body->pending = false;
            if (body->world) RebuildBody(*body);
        }
    }
    if (orderDirty) {
        // Puts parents ahead of their children; bodies of equal depth keep their order.
        std::stable_sort(bodies.begin(), bodies.end(),
                         [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
        orderDirty = false;
    }
    // Joints come last because BuildJoint needs its bodies in the world.
    if (!pendingJoints.empty()) {
        std::vector<JointState*> waiting;
        waiting.swap(pendingJoints);
        for (JointState* joint : waiting) {
            joint->pending = false;
            BuildJoint(*joint);  // joints whose bodies are not there yet wait again
        }
        // ProjectJoints walks this order, so a parent limb is moved before the limbs that hang
        // from it. Joints without a built body count as depth 0.
        std::stable_sort(joints.begin(), joints.end(), [](const JointState* a, const JointState* b) {
            return (a->own ? a->own->depth : 0) < (b->own ? b->own->depth : 0);
        });
    }
}

}  // namespace engine::physics_detail
