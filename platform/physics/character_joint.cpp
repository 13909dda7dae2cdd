/*
 * Keeps a joint's record in the physics world while the component is enabled. OnEnable creates the
 * record and hands it to the world, and OnDisable or the destructor takes it out. Setters here
 * store their value and pass through Changed, which invalidates the constraint and, for settings
 * that define the joint's frame, drops the captured rest pose.
 */
#include "platform/physics/character_joint.h"

#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(CharacterJoint, RF_NAMED_FIELD("connectedBody", _connectedBody),
                            RF_NAMED_FIELD("anchor", _anchor), RF_NAMED_FIELD("axis", _axis),
                            RF_NAMED_FIELD("swingAxis", _swingAxis), RF_NAMED_FIELD("lowTwistLimit", _lowTwistLimit),
                            RF_NAMED_FIELD("highTwistLimit", _highTwistLimit),
                            RF_NAMED_FIELD("swing1Limit", _swing1Limit), RF_NAMED_FIELD("swing2Limit", _swing2Limit),
                            RF_NAMED_FIELD("enableProjection", _enableProjection),
                            RF_NAMED_FIELD("projectionDistance", _projectionDistance),
                            RF_NAMED_FIELD("enableCollision", _enableCollision));

// Defined here because the header only forward-declares JointState, and the unique_ptr needs the
// full type to destroy it.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (_state && _state->world) _state->world->RemoveJoint(*_state);
}

void CharacterJoint::OnEnable() {
    // Without a current world no record is made, and the joint stays inactive until it is enabled
    // again.
    if (auto* world = physics_detail::WorldState::Current()) {
        _state = std::make_unique<physics_detail::JointState>(*world, *this);
        world->AddJoint(*_state);
    }
}

void CharacterJoint::OnDisable() {
    // The world gets the record by reference, so it must let go before the reset below frees it.
    if (_state && _state->world) _state->world->RemoveJoint(*_state);
    _state.reset();
}

void CharacterJoint::Changed(bool restPose) {
    if (restPose && _state) _state->framesCaptured = false;  // taken again from where the bodies are
    // While disabled there is nothing to invalidate; the new values wait in the fields for the
    // next record.
    if (_state && _state->world) _state->world->InvalidateJoint(*_state);
}

Rigidbody* CharacterJoint::ConnectedBody() const { return _connectedBody.Get(); }

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed(true);
}

void CharacterJoint::SetAnchor(const Vector3& anchor) {
    _anchor = anchor;
    Changed(true);
}

void CharacterJoint::SetAxis(const Vector3& axis) {
    _axis = axis;
    Changed(true);
}

void CharacterJoint::SetSwingAxis(const Vector3& swingAxis) {
    _swingAxis = swingAxis;
    Changed(true);
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    _lowTwistLimit = low;
    _highTwistLimit = high;
    // Limits do not move the joint's frame, so the rest pose is kept and the new angles are
    // measured from the same zero.
    Changed(false);
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    _swing1Limit = swing1;
    _swing2Limit = swing2;
    Changed(false);
}

void CharacterJoint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed(false);
}

}  // namespace engine
