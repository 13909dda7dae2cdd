#pragma once
// CharacterJoint: a ball-and-socket joint with a twist limit and a swing cone,
// for ragdolls. It sits on the limb's object (which needs its own Rigidbody)
// and holds the limb to `connectedBody` (the parent limb), or to the point in
// the world where it is when no body is connected.
//
// `anchor` is the joint's point and `axis` the twist axis, in the limb's local
// space; `swingAxis` is the axis `swing1Limit` swings about (the cone's other
// half-angle, `swing2Limit`, about axis × swingAxis). Angles in degrees; the
// joint's rest pose is the relative pose of the two bodies when it is made.
//
// Projection: a limb that drifts farther than `projectionDistance` from its
// joint is moved back to that distance after the step.

#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {

class Rigidbody;
template <class T> struct ComponentRegistration;

namespace physics_detail {
struct Access;
struct JointState;
}  // namespace physics_detail

class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    // [SECTION] Authored settings ("connectedBody", "anchor", "axis", "swingAxis",
    // "lowTwistLimit", "highTwistLimit", "swing1Limit", "swing2Limit",
    // "enableProjection", "projectionDistance", "enableCollision")
    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    const Vector3& Anchor() const { return _anchor; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    const Vector3& SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(const Vector3& swingAxis);
    float LowTwistLimit() const { return _lowTwistLimit; }
    float HighTwistLimit() const { return _highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return _swing1Limit; }
    float Swing2Limit() const { return _swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);
    bool EnableProjection() const { return _enableProjection; }
    void SetEnableProjection(bool enable) { _enableProjection = enable; }
    float ProjectionDistance() const { return _projectionDistance; }
    void SetProjectionDistance(float distance) { _projectionDistance = distance; }
    /// Whether the two joined bodies collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // [SECTION] Lifecycle: the joint acts while enabled and both bodies are.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access;
    /// Settings changed: the constraint is made again before the next step,
    /// from the bodies' present poses when the joint's frame changed.
    void Changed(bool restPose);

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{0.0f};
    Vector3 _axis{1.0f, 0.0f, 0.0f};
    Vector3 _swingAxis{0.0f, 1.0f, 0.0f};
    float _lowTwistLimit = -20.0f;
    float _highTwistLimit = 70.0f;
    float _swing1Limit = 40.0f;
    float _swing2Limit = 40.0f;
    bool _enableProjection = false;
    float _projectionDistance = 0.1f;
    bool _enableCollision = false;
    std::unique_ptr<physics_detail::JointState> _state;  // while in the world
    static const ComponentRegistration<CharacterJoint> _registration;
};

}  // namespace engine
