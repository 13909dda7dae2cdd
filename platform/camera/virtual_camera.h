#pragma once
// VirtualCamera: a driving camera rig. While the component is enabled it
// places the main camera behind and above its follow target every frame,
// easing towards that pose with damping, and aims it at a point above the
// target; while disabled it leaves the camera where it is. Enabling it does
// not jump: the camera eases from wherever it was.
//
// The pose is taken in the target's heading frame (its yaw only), so the view
// does not rock when the target pitches and rolls over bumps.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {

class Camera;

class VirtualCamera : public Component {
public:
    // [SECTION] Authored
    /// What the camera drives behind (the truck).
    Ref<Transform> follow;
    /// Camera position in the target's heading frame: x right, y up, z forward
    /// (negative z is behind).
    Vector3 followOffset{0.0f, 7.0f, -13.0f};
    /// The point looked at, in the target's heading frame.
    Vector3 lookAtOffset{0.0f, 2.0f, 0.0f};
    /// Seconds for the camera to cover about 63 % of the way to its pose
    /// (0: no lag).
    float positionDamping = 0.35f;
    float rotationDamping = 0.25f;

    // [SECTION] Lifecycle
    void OnEnable() override;
    void LateUpdate() override;

    // [SECTION] Poses
    /// Where the camera is headed this frame, in world space.
    Vector3 DesiredPosition() const;
    Quaternion DesiredRotation() const;
    /// Moves the camera to its pose at once (a cut).
    void SnapToTarget();

private:
    /// The main camera's transform, found again when the camera changed.
    Transform* CameraTransform();

    Ref<Camera> _camera;
};

}  // namespace engine
