// Cone-twist joints of ragdolls and their projection (WorldState's joint part).

#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

/// The registered, built body of a Rigidbody, or null.
BodyState* ReadyBody(const Rigidbody* rigidbody, const WorldState& world) {
    if (!rigidbody) return nullptr;
    BodyState* state = Access::StateIfAny(*rigidbody);
    return state && state->world == &world && state->inWorld ? state : nullptr;
}

/// The joint's frame in the world: origin at the anchor, x along the twist
/// axis, y along the swing axis (made square to it).
Pose JointFrame(const CharacterJoint& joint) {
    const Transform& transform = joint.transform();
    const Vector3 anchor = transform.TransformPoint(joint.Anchor());
    Vector3 twist = Vec3::Normalize(transform.TransformDirection(joint.Axis()));
    if (twist == Vec3::zero) twist = transform.Right();
    Vector3 swing = Vec3::ProjectOnPlane(transform.TransformDirection(joint.SwingAxis()), twist);
    if (glm::dot(swing, swing) < 1e-10f) swing = Vec3::ProjectOnPlane(transform.Up(), twist);
    if (glm::dot(swing, swing) < 1e-10f) swing = Vec3::ProjectOnPlane(transform.Forward(), twist);
    swing = glm::normalize(swing);
    const glm::mat3 basis(twist, swing, glm::cross(twist, swing));
    return {anchor, glm::quat_cast(basis)};
}

}  // namespace

void WorldState::BuildJoint(JointState& joint) {
    const CharacterJoint& settings = joint.joint;
    BodyState* own = ReadyBody(settings.GetComponent<Rigidbody>(), *this);
    Rigidbody* connectedBody = settings.ConnectedBody();
    BodyState* connected = ReadyBody(connectedBody, *this);
    if (!own || (connectedBody && !connected)) {
        // Wait for the bodies (they may come later in the scene).
        joint.pending = true;
        pendingJoints.push_back(&joint);
        return;
    }
    if (own == connected) {
        Log::Error("CharacterJoint on \"" + settings.gameObject().Name() + "\": connected to its own body; ignored");
        return;
    }
    const Pose ownPose = Pose::FromBt(own->body->getWorldTransform());
    if (!joint.framesCaptured) {
        // The rest pose is where the two bodies are the first time the joint is made.
        const Pose frame = JointFrame(settings);
        const Pose connectedPose =
            connected ? Pose::FromBt(connected->body->getWorldTransform()) : Pose{};
        joint.frameOwn = (ownPose.Inverse() * frame).ToBt();
        joint.frameConnected = (connectedPose.Inverse() * frame).ToBt();
        joint.framesCaptured = true;
    }
    // Bullet's twist limit is symmetric about the rest pose: centre it on the authored range.
    const float low = settings.LowTwistLimit();
    const float high = settings.HighTwistLimit();
    btTransform frameConnected = joint.frameConnected;
    frameConnected.setRotation(frameConnected.getRotation() *
                               btQuaternion(btVector3(1, 0, 0), 0.5f * (low + high) * Mathf::Deg2Rad));
    btRigidBody& other = connected ? *connected->body : btTypedConstraint::getFixedBody();
    joint.constraint = std::make_unique<btConeTwistConstraint>(*own->body, other, joint.frameOwn, frameConnected);
    // Bullet swings about the frame's z with span 1 and about its y with span 2.
    joint.constraint->setLimit(std::abs(settings.Swing2Limit()) * Mathf::Deg2Rad,
                               std::abs(settings.Swing1Limit()) * Mathf::Deg2Rad,
                               0.5f * std::abs(high - low) * Mathf::Deg2Rad);
    world.addConstraint(joint.constraint.get(), !settings.EnableCollision());
    joint.inWorld = true;
    joint.own = own;
    joint.connected = connected;
    own->joints.push_back(&joint);
    if (connected) connected->joints.push_back(&joint);
}

void WorldState::ProjectJoints() {
    for (JointState* joint : joints) {
        if (!joint->inWorld || !joint->joint.EnableProjection()) continue;
        btRigidBody& own = *joint->own->body;
        const btVector3 onOwn = own.getWorldTransform() * joint->frameOwn.getOrigin();
        const btVector3 onConnected = joint->connected
                                          ? joint->connected->body->getWorldTransform() * joint->frameConnected.getOrigin()
                                          : joint->frameConnected.getOrigin();
        const btVector3 drift = onConnected - onOwn;
        const float distance = drift.length();
        const float allowed = std::max(joint->joint.ProjectionDistance(), 0.0f);
        if (distance <= allowed) continue;
        // Snap the limb back until it is `allowed` from the joint.
        btTransform moved = own.getWorldTransform();
        moved.setOrigin(moved.getOrigin() + drift * (1.0f - allowed / distance));
        Teleport(own, moved);
    }
}

}  // namespace engine::physics_detail
