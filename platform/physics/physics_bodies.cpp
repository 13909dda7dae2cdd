// Building bodies and static colliders in the Bullet world from their
// components (WorldState's body part).

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace engine::physics_detail {
namespace {

// A quaternion and its negation describe the same turn, so w near 1 and w near -1 both pass. The
// position is compared squared: 1e-12 stands for a distance of 1e-6.
bool IsIdentity(const Pose& pose) {
    const float turn = std::abs(std::abs(pose.rotation.w) - 1.0f);
    return glm::dot(pose.position, pose.position) < 1e-12f && turn < 1e-7f;
}

/// Bullet damps by (1 − d)^Δt; the engine's drag takes drag × Δt of the
/// velocity off each step.
float BulletDamping(float drag) {
    const float step = Time::fixedDeltaTime();
    // Worked example: drag 2 at a step of 0.02 s keeps 1 - 0.04 = 0.96 of the velocity per step.
    // Solving (1 - d)^0.02 = 0.96 gives d = 1 - 0.96^50, about 0.87. Negative drag counts as none,
    // and a drag of 1/step or more stops the body in one step. The result fits the step length
    // read here, so a different fixedDeltaTime needs the damping computed again.
    const float kept = std::clamp(1.0f - std::max(drag, 0.0f) * step, 0.0f, 1.0f);
    return kept <= 0.0f ? 1.0f : 1.0f - std::pow(kept, 1.0f / step);
}

// Mean of the shape centres weighted by volume, in the space of the body's object: volumes 1 at x
// = 0 and 3 at x = 4 give x = 12 / 4 = 3. A lone collider gives its own centre even when its
// volume is zero; an empty list, or several colliders without volume, gives the object's origin.
Vector3 CenterOfVolume(const std::vector<ColliderState*>& colliders) {
    if (colliders.size() == 1) return (colliders[0]->objectLocal * colliders[0]->geometry.offset).position;
    Vector3 sum{0.0f};
    float volume = 0.0f;
    for (const ColliderState* collider : colliders) {
        const float v = collider->geometry.volume;
        sum += v * (collider->objectLocal * collider->geometry.offset).position;
        volume += v;
    }
    return volume > 0.0f ? sum / volume : Vector3(0.0f);
}

/// Inertia of the body's shapes about its centre of mass, in its axes (the
/// diagonal of the summed tensors; mass spread by volume).
btVector3 Inertia(const BodyState& body, float mass) {
    if (body.shapes.empty()) return btVector3(mass, mass, mass) / 6.0f;  // a 1 m cube
    btVector3 inertia;
    // Without a compound the one shape sits unrotated at the centre of mass, so its own inertia is
    // already the body's. This relies on the compound having been chosen before the mass is set.
    if (!body.compound) {
        body.shapes[0]->geometry.shape->calculateLocalInertia(mass, inertia);
        return inertia;
    }
    float volume = 0.0f;
    for (const ColliderState* shape : body.shapes) volume += shape->geometry.volume;
    glm::mat3 total(0.0f);
    for (const ColliderState* shape : body.shapes) {
        // Shapes that all lack volume share the mass equally, which avoids dividing by zero.
        const float part = volume > 0.0f ? mass * shape->geometry.volume / volume
                                         : mass / float(body.shapes.size());
        btVector3 local;
        shape->geometry.shape->calculateLocalInertia(part, local);
        const glm::mat3 r = glm::mat3_cast(shape->bodyLocal.rotation);
        const glm::mat3 diagonal(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the shape's diagonal tensor from its own axes into the body's.
        const glm::mat3 own = r * diagonal * glm::transpose(r);
        const Vector3 d = shape->bodyLocal.position;
        // Parallel axis theorem: a part of 2 kg at d = (3, 0, 0) adds 2 × 9 = 18 about y and z and
        // nothing about x.
        total += own + part * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    return btVector3(total[0][0], total[1][1], total[2][2]);
}

/// A body without a solid shape has no group: it pairs with nothing.
int GroupOf(const BodyState& body) {
    return body.shapes.empty() ? 0 : (body.IsKinematic() ? kKinematicSolid : kDynamicSolid);
}

// Taken with the identity transform, so the result follows the shape's own axes and does not
// change as the body turns.
float SmallestHalfExtent(const btCollisionShape& shape) {
    btVector3 low;
    btVector3 high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    return std::min({half.x(), half.y(), half.z()});
}

}  // namespace

// Rebuilds when the geometry was marked stale or the world scale differs at all; moving or turning
// the collider costs nothing. The scale is made positive first, so mirroring alone causes no
// rebuild. The old shape may be freed here, so the caller must first take whatever uses it out of
// the Bullet world.
void WorldState::EnsureGeometry(ColliderState& collider) {
    const Vector3 scale = glm::abs(collider.collider.transform().LossyScale());
    if (!collider.geometryStale && scale == collider.builtScale) return;
    collider.geometry = Access::BuildGeometry(collider.collider, scale);
    collider.builtScale = scale;
    collider.geometryStale = false;
}

void WorldState::BuildStatic(ColliderState& collider) {
    TakeOut(collider);
    EnsureGeometry(collider);
    // Recorded before the early return, so a collider with empty geometry also counts as synced
    // although it stays out of the world.
    collider.syncedVersion = collider.collider.transform().Version();
    if (collider.geometry.Empty()) return;
    if (!collider.object) collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    const bool trigger = collider.IsTrigger();
    object.setCollisionShape(collider.geometry.shape.get());
    object.setWorldTransform(ShapePose(collider).ToBt());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setUserIndex(int(ObjectKind::StaticCollider));
    object.setUserPointer(&collider);
    // Bullet multiplies the two surfaces' values, so storing roots yields their geometric mean:
    // 0.4 against 0.9 gives sqrt(0.36) = 0.6, where the average would be 0.65. Negative friction
    // is raised to zero before the root.
    object.setFriction(std::sqrt(std::max(collider.collider.Material().dynamicFriction, 0.0f)));
    object.setRestitution(std::sqrt(std::clamp(collider.collider.Material().bounciness, 0.0f, 1.0f)));
    const int group = trigger ? kStaticTrigger : kStaticSolid;
    world.addCollisionObject(&object, group, MaskOf(group));
    collider.objectInWorld = true;
    WakeForOneStep(collider);
}

void WorldState::RebuildBody(BodyState& body) {
    // Parts re-parented away since the body was queued go to their new owners first.
    std::vector<ColliderState*> parts = body.solids;
    // A combined copy is walked because Reattach erases from the body's own lists.
    parts.insert(parts.end(), body.triggers.begin(), body.triggers.end());
    for (ColliderState* part : parts) {
        if (FindOwner(*part) != &body) Reattach(*part, false);
    }
    // Reattach invalidates the owner a part leaves, which queues this body again; without this the
    // next round of Flush would build it a second time.
    if (body.pending) std::erase(pendingBodies, &body);  // rebuilt now
    body.pending = false;
    if (body.inWorld) {
        // The body must be out while its shape, mass and group change: the group and mask are
        // handed to Bullet when it is added.
        world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    for (ColliderState* trigger : body.triggers) TakeOut(*trigger);
    const Transform& transform = body.rigidbody.transform();
    const Pose objectPose = ObjectPose(transform);
    const Pose toObject = objectPose.Inverse();
    body.shapes.clear();
    for (auto* list : {&body.solids, &body.triggers}) {
        for (ColliderState* collider : *list) {
            EnsureGeometry(*collider);
            collider->objectLocal = toObject * ObjectPose(collider->collider.transform());
            collider->syncedVersion = collider->collider.transform().Version();
            // A solid with empty geometry stays a member of the body but adds no shape, mass or
            // volume.
            if (list == &body.solids && !collider->geometry.Empty()) body.shapes.push_back(collider);
        }
    }
    if (!body.customCenterOfMass) {
        // A body with triggers alone is centred on them. A custom centre of mass is left as it was
        // set.
        body.centerOfMass = CenterOfVolume(body.shapes.empty() ? body.triggers : body.shapes);
    }
    const Pose toCenter{-body.centerOfMass, Quat::identity};
    for (auto* list : {&body.solids, &body.triggers}) {
        for (ColliderState* collider : *list) {
            // Shape poses are kept relative to the centre of mass, where Bullet puts a body's
            // origin. A lone unrotated shape centred at (0, 0.5, 0) gets that point as the centre
            // of mass, so its pose here becomes the identity and it needs no compound.
            collider->bodyLocal = toCenter * collider->objectLocal * collider->geometry.offset;
        }
    }

    // One shape at the centre of mass is used as it is; several make a compound.
    body.compound.reset();
    body.soleShape = nullptr;
    btCollisionShape* shape = &EmptyShape();
    if (body.shapes.size() == 1 && IsIdentity(body.shapes[0]->bodyLocal)) {
        body.soleShape = body.shapes[0];
        shape = body.soleShape->geometry.shape.get();
    } else if (!body.shapes.empty()) {
        // A single shape also lands here when it is rotated or a custom centre of mass leaves it
        // off centre.
        body.compound = std::make_unique<btCompoundShape>(true, int(body.shapes.size()));
        for (ColliderState* collider : body.shapes) {
            body.compound->addChildShape(collider->bodyLocal.ToBt(), collider->geometry.shape.get());
        }
        shape = body.compound.get();
    }
    body.body->setCollisionShape(shape);
    // Comes after the shapes and compound are settled, since the inertia is computed from both.
    ApplyBodyType(body);
    Teleport(*body.body, (objectPose * Pose{body.centerOfMass, Quat::identity}).ToBt());
    ApplyMotionSettings(body);
    world.addRigidBody(body.body.get(), GroupOf(body), MaskOf(GroupOf(body)));
    body.inWorld = true;
    ApplyGravity(body);
    body.syncedVersion = transform.Version();

    for (ColliderState* trigger : body.triggers) {
        if (trigger->geometry.Empty()) continue;
        if (!trigger->object) trigger->object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *trigger->object;
        object.setCollisionShape(trigger->geometry.shape.get());
        // Each trigger is an object of its own because Bullet switches contact response off per
        // object, not per child of a compound. It is kinematic because it moves with the body.
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.setUserIndex(int(ObjectKind::BodyTrigger));
        object.setUserPointer(trigger);
        world.addCollisionObject(&object, kBodyTrigger, MaskOf(kBodyTrigger));
        trigger->objectInWorld = true;
    }
    PlaceTriggers(body);
}

void WorldState::ApplyBodyType(BodyState& body) {
    btRigidBody& rigid = *body.body;
    if (body.IsKinematic()) {
        // Zero mass makes Bullet set the static flag itself, so the flags are corrected after this
        // call, not before.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = body.rigidbody.Mass();
        rigid.setMassProps(mass, Inertia(body, mass));
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                              btCollisionObject::CF_KINEMATIC_OBJECT));
        // Bullet's plain setter ignores changes while deactivation is disabled, so leaving the
        // kinematic state has to be forced. After that the body can fall asleep again.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    rigid.updateInertiaTensor();
}

void WorldState::SwitchBodyType(BodyState& body) {
    if (!body.inWorld) return;  // its rebuild reads the flag
    btRigidBody& rigid = *body.body;
    // Kinematic and dynamic bodies use different groups, so the body is removed and added again.
    // Its shapes and compound do not depend on the type and are kept, which spares a full rebuild.
    world.removeRigidBody(&rigid);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    ApplyBodyType(body);
    ApplyMotionSettings(body);
    world.addRigidBody(&rigid, GroupOf(body), MaskOf(GroupOf(body)));
    ApplyGravity(body);
    PlaceTriggers(body);
}

void WorldState::ApplyMotionSettings(BodyState& body) {
    btRigidBody& rigid = *body.body;
    const Rigidbody& settings = body.rigidbody;
    rigid.setDamping(BulletDamping(settings.Drag()), BulletDamping(settings.AngularDrag()));

    const RigidbodyConstraints locks = settings.Constraints();
    auto free = [&](RigidbodyConstraints lock) { return Any(locks & lock) ? 0.0f : 1.0f; };
    const btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ));
    rigid.setLinearFactor(linear);
    rigid.setAngularFactor(angular);
    // The factors scale later forces and impulses but leave the present velocity alone, so motion
    // along a newly locked axis is cleared here.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);

    const bool continuous = settings.CollisionDetection() != CollisionDetectionMode::Discrete;
    if (continuous && !body.shapes.empty()) {
        // Bullet sweeps a ball inside the shape once a step moves it farther than half of it.
        const float half = SmallestHalfExtent(*rigid.getCollisionShape());
        // With a half extent of 0.5 the sweep starts once a step moves the body more than 0.5,
        // using a ball of radius 0.4.
        rigid.setCcdMotionThreshold(half);
        rigid.setCcdSweptSphereRadius(0.8f * half);
    } else {
        // A zero threshold turns Bullet's continuous test off.
        rigid.setCcdMotionThreshold(0.0f);
    }

    const PhysicsMaterial material =
        body.shapes.empty() ? PhysicsMaterial{} : body.shapes[0]->collider.Material();
    rigid.setFriction(std::sqrt(std::max(material.dynamicFriction, 0.0f)));
    rigid.setRestitution(std::sqrt(std::clamp(material.bounciness, 0.0f, 1.0f)));
}

void WorldState::ApplyGravity(BodyState& body) {
    const bool falls = body.rigidbody.UseGravity() && !body.IsKinematic();
    // Bullet turns this acceleration into a force using the current mass and ignores it on a
    // massless body, so the mass must be set first and gravity applied again after each change of
    // type.
    body.body->setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
}

}  // namespace engine::physics_detail
