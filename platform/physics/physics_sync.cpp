// Keeping bodies and transforms in step (WorldState's transform part): before
// a step, transforms written by game code teleport their bodies and colliders;
// after it, moved bodies write their poses back, parents before children.

#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

// Positions count as equal within 1e-5 units, the square root of 1e-10. The dot product is taken
// without its sign because q and -q are the same rotation; the limit allows a turn of about a
// thousandth of a radian.
bool NearlyEqual(const Pose& a, const Pose& b) {
    const Vector3 d = a.position - b.position;
    return glm::dot(d, d) <= 1e-10f && std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - 1e-7f;
}

}  // namespace

Pose WorldState::ObjectPose(const Transform& transform) { return {transform.Position(), transform.Rotation()}; }

// A collider on a body in the world is placed from the Bullet body, not from its transform, so it
// follows the simulated pose even while the transform still waits for WriteBack. Without such a
// body the transform decides.
Pose WorldState::ShapePose(const ColliderState& collider) const {
    const Transform& transform = collider.collider.transform();
    if (collider.geometry.kind == ColliderGeometry::Kind::Heightfield) {
        return Pose{transform.Position(), Quat::identity} * collider.geometry.offset;  // terrains do not turn
    }
    if (collider.body && collider.body->inWorld) {
        return Pose::FromBt(collider.body->body->getWorldTransform()) * collider.bodyLocal;
    }
    return ObjectPose(transform) * collider.geometry.offset;
}

// A version that differs from the one last seen marks a transform as written. When a body's object
// moves, its child colliders change version too, but their pose relative to the body stays the
// same, so the second loop leaves them alone.
void WorldState::SyncFromTransforms() {
    for (BodyState* body : bodies) {
        const Transform& transform = body->rigidbody.transform();
        if (!body->inWorld) continue;  // placed by its rebuild
        btRigidBody& rigid = *body->body;
        body->velocityBefore = ToGlm(rigid.getLinearVelocity());
        // WriteBack needs this to catch a body that falls asleep during the step, whose final pose
        // must still be written.
        body->awakeBefore = !body->IsKinematic() && rigid.isActive();
        if (transform.Version() != body->syncedVersion) {
            body->syncedVersion = transform.Version();
            const int depth = TransformDepth(transform);
            orderDirty = orderDirty || depth != body->depth;
            body->depth = depth;
            // Bullet's body origin is the centre of mass, so the object's pose is shifted by it.
            // An unrotated object at (0, 2, 0) with its centre at (0, 0.5, 0) puts the body at (0,
            // 2.5, 0).
            Teleport(rigid, (ObjectPose(transform) * Pose{body->centerOfMass, Quat::identity}).ToBt());
            if (!body->IsKinematic()) {
                rigid.activate(true);
                body->awakeBefore = true;
            }
            world.updateSingleAabb(&rigid);
            PlaceTriggers(*body);
        }
        if (body->hasMoveTarget && body->IsKinematic()) {
            // Only the world pose: Bullet derives the velocity that pushes what is in the way.
            rigid.setWorldTransform((body->moveTarget * Pose{body->centerOfMass, Quat::identity}).ToBt());
        }
    }
    for (ColliderState* collider : colliders) {
        const Transform& transform = collider->collider.transform();
        if (transform.Version() == collider->syncedVersion) continue;
        collider->syncedVersion = transform.Version();
        if (FindOwner(*collider) != collider->body ||
            glm::abs(transform.LossyScale()) != collider->builtScale) {
            Reattach(*collider, false);  // re-parented, or scaled: rebuilt at the flush
            continue;
        }
        if (!collider->body) {
            if (collider->objectInWorld) {
                collider->object->setWorldTransform(ShapePose(*collider).ToBt());
                world.updateSingleAabb(collider->object.get());
                WakeForOneStep(*collider);
            }
            continue;
        }
        BodyState& body = *collider->body;
        // The collider's pose as seen from its body. With the body at (3, 0, 0) and the collider
        // at (3, 1, 0), both unrotated, it is (0, 1, 0), and stays so when both move together.
        const Pose local = ObjectPose(body.rigidbody.transform()).Inverse() * ObjectPose(transform);
        if (NearlyEqual(local, collider->objectLocal)) continue;
        if (collider->IsTrigger()) {
            collider->objectLocal = local;
            // Rebased from the object's origin to the centre of mass: with the centre at (0, 0.5,
            // 0), a local position of (0, 1, 0) becomes (0, 0.5, 0) before the geometry's offset.
            collider->bodyLocal = Pose{-body.centerOfMass, Quat::identity} * local * collider->geometry.offset;
            PlaceTriggers(body);
        } else {
            Invalidate(body);  // a part moved within the body: its compound is rebuilt
        }
    }
}

void WorldState::WriteBack() {
    std::vector<BodyState*>& written = writtenScratch;
    written.clear();
    for (BodyState* body : bodies) {
        if (!body->inWorld) continue;
        Transform& transform = body->rigidbody.transform();
        if (body->IsKinematic()) {
            if (!body->hasMoveTarget) continue;
            body->hasMoveTarget = false;
            // A kinematic body takes its requested target as it was given, rather than a pose read
            // back from Bullet.
            transform.SetPositionAndRotation(body->moveTarget.position, body->moveTarget.rotation);
        } else {
            // Only a body asleep both before and after the step is skipped; one that fell asleep
            // or was woken during it is written.
            if (!body->awakeBefore && !body->body->isActive()) continue;
            const Pose pose = Pose::FromBt(body->body->getWorldTransform());
            transform.SetPositionAndRotation(pose.TransformPoint(-body->centerOfMass), pose.rotation);
        }
        written.push_back(body);
    }
    // Versions after every write: a parent's write moves its children's transforms too.
    for (BodyState* body : written) {
        // Without this the next SyncFromTransforms would take the world's own write for one by
        // game code, and teleport and wake the body.
        body->syncedVersion = body->rigidbody.transform().Version();
        for (ColliderState* collider : body->solids) collider->syncedVersion = collider->collider.transform().Version();
        for (ColliderState* collider : body->triggers) collider->syncedVersion = collider->collider.transform().Version();
        PlaceTriggers(*body);
    }
}

void WorldState::PlaceTriggers(BodyState& body) {
    if (body.triggers.empty() || !body.inWorld) return;
    const Pose pose = Pose::FromBt(body.body->getWorldTransform());
    // A trigger sleeps with its body, so that it keeps its overlaps with sleeping neighbours.
    const int activation = body.body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
    for (ColliderState* trigger : body.triggers) {
        if (!trigger->objectInWorld) continue;
        trigger->object->setWorldTransform((pose * trigger->bodyLocal).ToBt());
        trigger->object->forceActivationState(activation);
        world.updateSingleAabb(trigger->object.get());
    }
}

}  // namespace engine::physics_detail
