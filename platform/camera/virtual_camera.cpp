/*
 * Eases the main camera towards a pose derived from the followed transform. Each LateUpdate
 * computes the desired position and rotation afresh, then covers a share of the remaining way that
 * depends on damping and frame time. SnapToTarget uses the same pose without the easing. Nothing
 * moves when the target or an active camera is absent.
 */
#include "platform/camera/virtual_camera.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace engine {

RIDGEFIRE_COMPONENT(VirtualCamera, RF_FIELD(follow), RF_FIELD(followOffset), RF_FIELD(lookAtOffset),
                    RF_FIELD(positionDamping), RF_FIELD(rotationDamping));

namespace {

/// The share of the remaining way covered in `deltaTime` by an exponential
/// ease with time constant `damping` (independent of the frame rate).
float DampingFactor(float damping, float deltaTime) {
    if (damping <= 0.0f) return 1.0f;
    // Shares compose across frames: two steps of 0.1 s leave the same remainder as one of 0.2 s.
    // With damping 0.35, a step of 0.35 s covers 1 - 1/e, about 63 %.
    return 1.0f - std::exp(-deltaTime / damping);
}

/// The target's heading: its yaw only.
Quaternion Heading(const Transform& target) {
    Vector3 forward = target.Forward();
    forward.y = 0.0f;
    // A target facing straight up or down has no flat forward to build a rotation from, so the
    // identity stands in.
    return Vec3::SqrMagnitude(forward) > 1e-8f ? Quat::LookRotation(forward) : Quat::identity;
}

}  // namespace

void VirtualCamera::OnEnable() {
    _camera = Camera::main();
}

void VirtualCamera::LateUpdate() {
    Transform* camera = CameraTransform();
    if (!camera || !follow) return;
    const float deltaTime = Time::deltaTime();
    const Vector3 position = Vec3::Lerp(camera->Position(), DesiredPosition(),
                                        DampingFactor(positionDamping, deltaTime));
    const Quaternion rotation = Quat::Slerp(camera->Rotation(), DesiredRotation(),
                                            DampingFactor(rotationDamping, deltaTime));
    camera->SetPositionAndRotation(position, rotation);
}

Vector3 VirtualCamera::DesiredPosition() const {
    const Transform* target = follow.Get();
    if (!target) return Vec3::zero;
    return target->Position() + Heading(*target) * followOffset;
}

Quaternion VirtualCamera::DesiredRotation() const {
    const Transform* target = follow.Get();
    if (!target) return Quat::identity;
    const Vector3 lookAt = target->Position() + Heading(*target) * lookAtOffset;
    // Aims from the desired position, not the camera's current one, so the target can sit off
    // centre while the camera lags.
    return Quat::LookRotation(lookAt - DesiredPosition());
}

void VirtualCamera::SnapToTarget() {
    Transform* camera = CameraTransform();
    if (camera && follow) camera->SetPositionAndRotation(DesiredPosition(), DesiredRotation());
}

Transform* VirtualCamera::CameraTransform() {
    Camera* camera = _camera.Get();
    // The cached camera is kept while it is active and enabled; otherwise the main camera is
    // looked up again, and may be null.
    if (!camera || !camera->IsActiveAndEnabled()) {
        camera = Camera::main();
        _camera = camera;
    }
    return camera ? &camera->transform() : nullptr;
}

}  // namespace engine
