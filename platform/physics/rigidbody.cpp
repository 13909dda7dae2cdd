/*
 * Keeps a body's authored settings and turns calls on the component into changes of its Bullet
 * body. A setter stores its value first and then applies it if the body is in the world; otherwise
 * the value waits in the component. Calls that need a live body go through one helper, which
 * rebuilds pending changes first and yields null outside the world, where forces are dropped and
 * poses are read from the transform. The body's record is created on first use and listed in the
 * world from enabling to disabling. Kinematic bodies ignore forces and move by a target that the
 * next step carries out.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <utility>

#include "platform/game_object.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world_internal.h"

template <>
struct engine::EnumTraits<engine::CollisionDetectionMode> {
    static constexpr std::pair<const char*, engine::CollisionDetectionMode> values[] = {
        {"Discrete", engine::CollisionDetectionMode::Discrete},
        {"Continuous", engine::CollisionDetectionMode::Continuous},
        {"ContinuousDynamic", engine::CollisionDetectionMode::ContinuousDynamic},
        {"ContinuousSpeculative", engine::CollisionDetectionMode::ContinuousSpeculative},
    };
};

/// By name for one lock; combinations are authored as their number (126 = all).
template <>
struct engine::EnumTraits<engine::RigidbodyConstraints> {
    static constexpr std::pair<const char*, engine::RigidbodyConstraints> values[] = {
        {"None", engine::RigidbodyConstraints::None},
        {"FreezePositionX", engine::RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", engine::RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", engine::RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", engine::RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", engine::RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", engine::RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", engine::RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", engine::RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", engine::RigidbodyConstraints::FreezeAll},
    };
};

namespace engine {

using physics_detail::BodyState;
using physics_detail::Pose;
using physics_detail::ToBt;
using physics_detail::ToGlm;

RIDGEFIRE_PHYSICS_COMPONENT(Rigidbody, RF_NAMED_FIELD("mass", _mass), RF_NAMED_FIELD("drag", _drag),
                            RF_NAMED_FIELD("angularDrag", _angularDrag), RF_NAMED_FIELD("useGravity", _useGravity),
                            RF_NAMED_FIELD("isKinematic", _isKinematic), RF_NAMED_FIELD("constraints", _constraints),
                            RF_NAMED_FIELD("collisionDetectionMode", _collisionDetectionMode));

namespace {

// Bullet treats a mass of zero as a static body, so a dynamic one needs a mass above it.
constexpr float kMinMass = 1e-7f;

/// The body when it is in the world, rebuilt first if something changed.
BodyState* Built(BodyState* state) {
    // The world pointer is null while the component is not registered and after the world has been
    // destroyed.
    if (!state || !state->world) return nullptr;
    // A pending body may be out of the Bullet world. The flush rebuilds everything that is
    // pending, so even a getter can trigger it.
    if (state->pending) state->world->Flush();
    return state->inWorld ? state : nullptr;
}

}  // namespace

namespace physics_detail {
BodyState& Access::State(const Rigidbody& rigidbody) { return rigidbody.State(); }
BodyState* Access::StateIfAny(const Rigidbody& rigidbody) { return rigidbody._state.get(); }
}  // namespace physics_detail

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The world lists plain pointers to records, so this one must be taken off before `_state` is
    // destroyed.
    if (_state && _state->world) _state->world->RemoveBody(*_state);
}

BodyState& Rigidbody::State() const {
    // Created lazily even from const calls; the cast is needed because the record keeps a mutable
    // reference to its component.
    if (!_state) _state = std::make_unique<BodyState>(const_cast<Rigidbody&>(*this));
    return *_state;
}

void Rigidbody::OnEnable() {
    if (auto* world = physics_detail::WorldState::Current()) {
        // Authored values are stored straight into the field, past SetMass, so the lower bound is
        // applied again here.
        _mass = std::max(_mass, kMinMass);
        world->AddBody(State());
    }
}

void Rigidbody::OnDisable() {
    if (_state && _state->world) _state->world->RemoveBody(*_state);
}

// [SECTION] Settings

void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, kMinMass);
    // A kinematic body is left alone: the new mass stays in `_mass` until the body becomes
    // dynamic.
    if (BodyState* state = Built(_state.get()); state && !_isKinematic) {
        state->world->ApplyBodyType(*state);
        // Bullet keeps gravity as a force, mass times acceleration, so it is applied once the new
        // mass is in place: 2 at 9.81 gives 19.62.
        state->world->ApplyGravity(*state);
    }
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    if (BodyState* state = Built(_state.get())) state->world->ApplyMotionSettings(*state);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
    if (BodyState* state = Built(_state.get())) state->world->ApplyMotionSettings(*state);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (BodyState* state = Built(_state.get())) {
        state->world->ApplyGravity(*state);
        // Bullet does not pull on a sleeping body, so one whose gravity was just switched on would
        // otherwise keep hanging where it is.
        state->body->activate();
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    // Set before the call to Built, whose flush may rebuild the body and read this flag.
    _isKinematic = isKinematic;
    if (BodyState* state = Built(_state.get())) state->world->SwitchBodyType(*state);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (BodyState* state = Built(_state.get())) state->world->ApplyMotionSettings(*state);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    _collisionDetectionMode = mode;
    if (BodyState* state = Built(_state.get())) state->world->ApplyMotionSettings(*state);
}

// [SECTION] Motion

Vector3 Rigidbody::Velocity() const { return _state ? ToGlm(_state->body->getLinearVelocity()) : Vector3(0.0f); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    btRigidBody& body = *State().body;
    // Uses the record directly, so a velocity can be set before the body is in the world. The
    // factor removes locked axes: (3, 2, 0) with a factor of (0, 1, 1) becomes (0, 2, 0).
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    // Setting zero does not wake a sleeping body.
    if (velocity != Vec3::zero) body.activate();
}

Vector3 Rigidbody::AngularVelocity() const {
    return _state ? ToGlm(_state->body->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    btRigidBody& body = *State().body;
    body.setAngularVelocity(ToBt(angularVelocity) * body.getAngularFactor());
    if (angularVelocity != Vec3::zero) body.activate();
}

Vector3 Rigidbody::Position() const {
    const BodyState* state = Built(_state.get());
    if (!state) return transform().Position();
    // Goes back from the centre of mass, where Bullet has the body's origin, to the object's
    // origin. A transform written since the last sync does not show here yet.
    return Pose::FromBt(state->body->getWorldTransform()).TransformPoint(-state->centerOfMass);
}

Quaternion Rigidbody::Rotation() const {
    const BodyState* state = Built(_state.get());
    // Needs no correction, since the body's frame is shifted from the object's but not turned.
    return state ? ToGlm(state->body->getWorldTransform().getRotation()) : transform().Rotation();
}

Vector3 Rigidbody::CenterOfMass() const {
    const BodyState* state = Built(_state.get());
    if (state) return state->centerOfMass;
    // Outside the world only a centre set by the caller is known; without one the object's origin
    // stands in.
    return _state && _state->customCenterOfMass ? _state->centerOfMass : Vector3(0.0f);
}

void Rigidbody::SetCenterOfMass(const Vector3& localCenter) {
    BodyState& state = State();
    state.customCenterOfMass = true;
    state.centerOfMass = localCenter;
    // Shapes are placed relative to the centre of mass, so moving it means rebuilding the body,
    // not just changing a number.
    if (state.world) state.world->Invalidate(state);
}

void Rigidbody::ResetCenterOfMass() {
    BodyState& state = State();
    state.customCenterOfMass = false;
    if (state.world) state.world->Invalidate(state);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    const BodyState* state = Built(_state.get());
    if (!state) return transform().TransformPoint(CenterOfMass());
    return ToGlm(state->body->getCenterOfMassPosition());
}

// [SECTION] Forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyState* state = Built(_state.get());
    if (!state || _isKinematic) return;
    btRigidBody& body = *state->body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        // Multiplying by the mass cancels Bullet's division by it: at mass 2, an acceleration of 3
        // is applied as a force of 6. Forces add up until the step, while the impulse modes change
        // the velocity at once.
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * _mass)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(ToBt(force * _mass)); break;
    }
    // Bullet does not wake a body when a force or impulse is applied to it.
    body.activate();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    BodyState* state = Built(_state.get());
    if (!state || _isKinematic) return;
    btRigidBody& body = *state->body;
    // Bullet expects the point relative to the centre of mass, along world axes. With the centre
    // at (0, 1, 0) and the point at (0, 2, 0), the arm is (0, 1, 0), and a force of (1, 0, 0) adds
    // a torque of (0, 0, -1).
    const btVector3 arm = ToBt(worldPosition) - body.getCenterOfMassPosition();
    const bool scaled = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 amount = ToBt(scaled ? force * _mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body.applyForce(amount, arm);
    } else {
        body.applyImpulse(amount, arm);
    }
    body.activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyState* state = Built(_state.get());
    if (!state || _isKinematic) return;
    btRigidBody& body = *state->body;
    const btVector3 amount = ToBt(torque);
    // Modes that ignore mass turn the wanted angular change into a torque through the inertia.
    const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: body.applyTorque(amount); break;
        // About a principal axis with inertia 4, a wanted angular acceleration of 2 becomes a
        // torque of 8, which Bullet divides by 4 again.
        case ForceMode::Acceleration: body.applyTorque(inertia * amount); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(amount); break;
        case ForceMode::VelocityChange: body.applyTorqueImpulse(inertia * amount); break;
    }
    body.activate();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 centerOfMass = WorldCenterOfMass();
    const float distance = Vec3::Distance(centerOfMass, center);
    if (radius > 0.0f && distance > radius) return;
    // Fades linearly to zero at the radius: force 100 at distance 4 of radius 10 gives 60. A
    // radius of zero or less means no limit and full strength at every distance.
    const float magnitude = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // The modifier lowers the centre for the direction only, which tilts the push upwards; the
    // fading still uses the true distance.
    const Vector3 direction = Vec3::Normalize(centerOfMass - (center - Vector3(0.0f, upwardsModifier, 0.0f)));
    AddForce(direction * magnitude, mode);
}

// [SECTION] Kinematic motion

namespace {

/// Where a kinematic body goes at the next step (from where it is), or null
/// when it is not a kinematic body in the world.
Pose* NextPose(const Rigidbody& rigidbody, BodyState* state) {
    if (!state || !rigidbody.IsKinematic()) return nullptr;
    // Only the first call since the last step starts from the current pose. A later one keeps the
    // target, so MovePosition followed by MoveRotation combine into one move.
    if (!state->hasMoveTarget) state->moveTarget = {rigidbody.Position(), rigidbody.Rotation()};
    state->hasMoveTarget = true;
    return &state->moveTarget;
}

}  // namespace

void Rigidbody::MovePosition(const Vector3& position) {
    if (Pose* next = NextPose(*this, Built(_state.get()))) {
        next->position = position;
    } else {
        // Any other body is moved through its transform, which the next sync turns into a teleport
        // if the body is in the world.
        transform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (Pose* next = NextPose(*this, Built(_state.get()))) {
        // The target goes to Bullet as it is, so it must already be a unit quaternion.
        next->rotation = glm::normalize(rotation);
    } else {
        transform().SetRotation(rotation);
    }
}

// [SECTION] Sleep

void Rigidbody::Sleep() {
    BodyState* state = Built(_state.get());
    if (!state || _isKinematic) return;
    btRigidBody& body = *state->body;
    // Changing the activation state does not clear velocities; left in place, they would carry the
    // body on when it wakes.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
    // Puts the body's triggers to sleep with it now, rather than after a later step.
    state->world->PlaceTriggers(*state);
}

void Rigidbody::WakeUp() {
    if (BodyState* state = Built(_state.get())) state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const BodyState* state = Built(_state.get());
    // A body that is merely about to fall asleep still counts as awake, and so does one outside
    // the world.
    return state && !_isKinematic && state->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
