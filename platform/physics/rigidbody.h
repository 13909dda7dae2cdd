#pragma once
// Rigidbody: makes its object move under physics. Colliders on the object and
// on descendants without a body of their own form its shape (several make a
// compound); the centre of mass follows from them unless set.
//
// A dynamic body is moved by the simulation and writes its pose to the
// transform after each step; a kinematic one follows its transform (or
// MovePosition/MoveRotation) and pushes dynamic bodies without being pushed.
// Writing the transform of any body teleports it before the next step.
// Bodies at rest fall asleep and wake when touched, pushed or moved.
//
// Units: metres, kilograms, seconds; angular velocities in radians per second.

#include <cstdint>
#include <memory>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

template <class T> struct ComponentRegistration;

namespace physics_detail {
struct Access;
struct BodyState;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // N, spread over the next step (mass matters)
    Acceleration,    // m/s², over the next step (mass ignored)
    Impulse,         // N·s, at once (mass matters)
    VelocityChange,  // m/s, at once (mass ignored)
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Motion locks in world axes; the values are those content stores (126 = all).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool Any(RigidbodyConstraints c) { return uint32_t(c) != 0; }

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // [SECTION] Authored settings ("mass", "drag", "angularDrag", "useGravity",
    // "isKinematic", "constraints", "collisionDetectionMode")
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag: the velocity loses drag × Δt of itself per step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    /// Switchable at any time: a body made dynamic starts at rest and falls.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode CollisionDetection() const { return _collisionDetectionMode; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    // [SECTION] Lifecycle: enabled bodies are in the physics world.
    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] Motion
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    /// Body pose: where the simulation has the object.
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// Centre of mass in the object's local space (unscaled axes, world units).
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& localCenter);
    /// Back to the centre of mass computed from the colliders.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    // [SECTION] Forces (ignored by kinematic bodies; they wake sleeping ones)
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A blast at `center`: with M the world centre of mass, nothing when
    /// radius > 0 and |M − center| > radius; else a push of
    /// force × (1 − |M − center| / radius) (the full force when radius = 0)
    /// along normalise(M − (center − (0, upwardsModifier, 0))), through the
    /// centre of mass, with the given mode.
    void AddExplosionForce(float force, const Vector3& center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // [SECTION] Kinematic motion
    /// Moves a kinematic body to the pose during the next step, so that it
    /// pushes what it sweeps through; a dynamic body is teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // [SECTION] Sleep
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend struct physics_detail::Access;
    physics_detail::BodyState& State() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    mutable std::unique_ptr<physics_detail::BodyState> _state;  // made on first use
    static const ComponentRegistration<Rigidbody> _registration;
};

}  // namespace engine
