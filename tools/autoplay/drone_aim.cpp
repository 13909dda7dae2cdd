/*
 * Converts between the rig's angles and the line its shells take. The constructor stores the
 * muzzle's offset in the rig's own axes, so DirectionAt can tell where muzzle and line would be at
 * angles the rig does not have yet. Solve searches with that, and AxisMovementTo turns its answer
 * into a drag.
 */
#include "tools/autoplay/drone_aim.h"

#include <algorithm>
#include <cmath>

#include "platform/transform.h"
#include "tools/autoplay/angles.h"
#include "weapons/drone_controller.h"

namespace autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

// Rounding can push a unit vector's y just past 1, where asin gives NaN, hence the clamp.
float Elevation(const Vector3& direction) {
    return glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f)));
}

}  // namespace

DroneAim::DroneAim(const DroneController& drone) : _drone(drone) {
    _rig = drone.modelToRotate.Get();
    _muzzle = drone.bulletPosition.Get();
    if (!IsValid()) return;
    const Vector3 offset = _muzzle->Position() - _rig->Position();
    // A muzzle sitting on the rig's origin gives no direction, so the default forward offset stays
    // and DirectionAt never normalizes a zero vector.
    if (glm::length(offset) > 1e-5f) _muzzleInRig = glm::inverse(_rig->Rotation()) * offset;
}

float DroneAim::Yaw() const { return _rig ? SignedDegrees(_rig->EulerAngles().y) : 0.0f; }

float DroneAim::Pitch() const { return _rig ? SignedDegrees(_rig->EulerAngles().x) : 0.0f; }

Vector3 DroneAim::Muzzle() const { return _muzzle ? _muzzle->Position() : Vector3(0.0f); }

float DroneAim::FlightTime(const Vector3& point) const {
    return glm::length(point - Muzzle()) / DroneController::kShellSpeed;
}

Vector3 DroneAim::DirectionAt(float yaw, float pitch, Vector3* muzzle) const {
    const Vector3 offset = engine::Quat::Euler(pitch, yaw, 0.0f) * _muzzleInRig;
    if (muzzle) *muzzle = _rig->Position() + offset;
    return glm::normalize(offset);
}

std::optional<DroneAim::Solution> DroneAim::Solve(const Vector3& point) const {
    if (!IsValid()) return {};
    float yaw = Yaw();
    float pitch = Pitch();
    Vector3 muzzle(0.0f);
    // Turning the rig also moves the muzzle, so each pass corrects the remaining error from the
    // new muzzle position. At pitch 30, a line at -30° that should be at -40° gives pitch 40.
    for (int i = 0; i < 8; ++i) {
        const Vector3 direction = DirectionAt(yaw, pitch, &muzzle);
        const Vector3 wanted = glm::normalize(point - muzzle);
        yaw = SignedDegrees(yaw + SignedDegrees(HeadingDegrees(wanted) - HeadingDegrees(direction)));
        // A larger pitch looks further down.
        pitch -= Elevation(wanted) - Elevation(direction);
    }
    if (pitch < kPitchMin || pitch > kPitchMax) return {};
    return Solution{yaw, pitch, glm::length(point - muzzle) / DroneController::kShellSpeed};
}

// Yaw takes the short way round: from 170 to -170 is 20°, or 10 units at a speedRotation of 2. The
// vertical axis is reversed, so positive movement lowers the pitch.
Vector2 DroneAim::AxisMovementTo(const Solution& aim) const {
    const float degreesPerUnit = _drone.speedRotation;
    return {SignedDegrees(aim.yaw - Yaw()) / degreesPerUnit, (Pitch() - aim.pitch) / degreesPerUnit};
}

}  // namespace autoplay
