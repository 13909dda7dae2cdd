/*
 * Finds the turret yaw and barrel pitch that send a shell through a given point, by calculation
 * alone, without moving the rig. The constructor splits the chain from turret to muzzle into fixed
 * matrices, which MuzzleMatrix joins again for any two angles. Solve steps through the pitches:
 * YawTowards turns each one to the point, VerticalMiss tells how high the path passes, and a
 * change of sign marks a solution. The matrices hold only for the rig's pose at construction.
 */
#include "tools/autoplay/gun_aim.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/physics/physics.h"
#include "platform/transform.h"
#include "tools/autoplay/angles.h"
#include "weapons/artillery_controller.h"
#include "weapons/canon_controller.h"

namespace autoplay {

using engine::Matrix4;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPitchScanStep = 0.5f;
constexpr int kBisections = 40;
/// A path that passes this close above or below the point without crossing it
/// (at the edge of the range) still meets the target: within the smallest
/// shell's trigger (0.7 m), whatever the target's size. A wider pass over a
/// soldier flies on and lands beyond the smallest damage radius (4 m). The level
/// checks allow as much (LevelRules::hitTolerance).
constexpr float kGrazingMiss = 0.75f;

Matrix4 LocalMatrix(const engine::Transform& transform, const engine::Quaternion& rotation) {
    return glm::translate(Matrix4(1.0f), transform.LocalPosition()) * glm::mat4_cast(rotation) *
           glm::scale(Matrix4(1.0f), transform.LocalScale());
}

Matrix4 WorldMatrix(const engine::Transform* transform) {
    return transform ? transform->LocalToWorldMatrix() : Matrix4(1.0f);
}

}  // namespace

GunAim::GunAim(const ArtilleryController& gun) : _gun(gun) {
    _yawPivot = gun.pivotRotationY.Get();
    _pitchPivot = gun.pivotRotationZ.Get();
    if (const auto* canon = gun.gameObject().GetComponentInChildren<CanonController>(true)) {
        _shotPoint = canon->shotPoint.Get();
    }
    // With a part missing, Solve returns no aims; MuzzleMatrix and Launch need both pivots.
    if (!IsValid()) return;
    _yawPivotEuler = _yawPivot->LocalEulerAngles();
    _aboveYaw = WorldMatrix(_yawPivot->Parent());
    // Holds whatever hangs between the two pivots, and is the identity when the barrel pivot is a
    // direct child of the turret pivot.
    _yawToPitch = glm::inverse(_yawPivot->LocalToWorldMatrix()) * WorldMatrix(_pitchPivot->Parent());
    _pitchToMuzzle = glm::inverse(_pitchPivot->LocalToWorldMatrix()) * _shotPoint->LocalToWorldMatrix();
    const float pitch = std::clamp(Pitch(), kPitchMin, kPitchMax);
    const Vector3 here = Vector3(MuzzleMatrix(Yaw(), pitch)[1]);
    // One degree of extra yaw shows which way the heading goes. With the wrong sign the
    // corrections in YawTowards would move away from the point.
    const Vector3 turned = Vector3(MuzzleMatrix(Yaw() + 1.0f, pitch)[1]);
    _yawTurnSign = SignedDegrees(HeadingDegrees(turned) - HeadingDegrees(here)) < 0.0f ? -1.0f : 1.0f;
}

float GunAim::Yaw() const { return _yawPivot ? SignedDegrees(_yawPivot->LocalEulerAngles().y) : 0.0f; }

float GunAim::Pitch() const { return _pitchPivot ? SignedDegrees(_pitchPivot->LocalEulerAngles().z) : 0.0f; }

// The lower the barrel, the larger the factor: 1 at 30°, 1.5 at 17.5°, 2 at 5°. A change of pitch
// therefore alters the launch speed as well as the direction.
float GunAim::Power(float pitch) const {
    const float factor = 1.0f + (kPitchMax - pitch) / (kPitchMax - kPitchMin);
    return _gun.powerShotMin + _gun.powerShotMax * factor;
}

// Multiplies from the turret's parent down to the muzzle. Only the turret's y angle is replaced,
// its x and z staying as read; the barrel's x and y are set to zero.
Matrix4 GunAim::MuzzleMatrix(float yaw, float pitch) const {
    const auto yawRotation = engine::Quat::Euler(_yawPivotEuler.x, yaw, _yawPivotEuler.z);
    const auto pitchRotation = engine::Quat::Euler(0.0f, 0.0f, pitch);
    return _aboveYaw * LocalMatrix(*_yawPivot, yawRotation) * _yawToPitch * LocalMatrix(*_pitchPivot, pitchRotation) *
           _pitchToMuzzle;
}

void GunAim::Launch(float yaw, float pitch, Vector3& muzzle, Vector3& velocity) const {
    const Matrix4 matrix = MuzzleMatrix(yaw, pitch);
    muzzle = Vector3(matrix[3]);
    // Column 1 is the muzzle's up axis; normalising takes out any scale in the rig, so Power alone
    // sets the speed.
    velocity = glm::normalize(Vector3(matrix[1])) * Power(pitch);
}

void GunAim::CurrentLaunch(Vector3& muzzle, Vector3& velocity) const {
    muzzle = _shotPoint ? _shotPoint->Position() : Vector3(0.0f);
    velocity = _gun.GetVelocityShot(1.0f);
}

Vector3 GunAim::PathPoint(const Vector3& muzzle, const Vector3& velocity, float t) {
    return muzzle + velocity * t + engine::Physics::Gravity() * (0.5f * t * t);
}

float GunAim::Miss(const Vector3& muzzle, const Vector3& velocity, const Vector3& point) {
    const float across = glm::length(Vector2(velocity.x, velocity.z));
    if (across < 1e-4f) return glm::distance(muzzle, point);
    // Near the point the distance along the arc has one minimum: narrow it down
    // from a bracket of a second either side of where the path passes it.
    const float passing = glm::length(Vector2(point.x - muzzle.x, point.z - muzzle.z)) / across;
    // For a point 60 m away at 30 m/s across the ground, passing is 2 and the search covers 1 to 3
    // s. The clamp keeps out times before the launch.
    float low = std::max(0.0f, passing - 1.0f);
    float high = passing + 1.0f;
    auto distance = [&](float t) { return glm::distance(PathPoint(muzzle, velocity, t), point); };
    // Each pass drops a third that cannot hold the minimum, so 48 passes shrink 2 s to under 1e-8
    // s.
    for (int i = 0; i < 48; ++i) {
        const float a = low + (high - low) / 3.0f;
        const float b = high - (high - low) / 3.0f;
        if (distance(a) < distance(b)) {
            high = b;
        } else {
            low = a;
        }
    }
    return distance(0.5f * (low + high));
}

float GunAim::Miss(const Solution& aim, const Vector3& point) const {
    Vector3 muzzle, velocity;
    Launch(aim.yaw, aim.pitch, muzzle, velocity);
    return Miss(muzzle, velocity, point);
}

std::optional<Vector2> GunAim::VerticalMiss(const Vector3& point, float yaw, float pitch) const {
    Vector3 muzzle, velocity;
    Launch(yaw, pitch, muzzle, velocity);
    const Vector2 across(velocity.x, velocity.z);
    const float speed = glm::length(across);
    if (speed < 1e-4f) return {};
    // Measured along the heading only: sideways error is left out, as Solve has already turned the
    // yaw to the point.
    const float ahead = glm::dot(Vector2(point.x - muzzle.x, point.z - muzzle.z), across / speed);
    if (ahead <= 0.0f) return {};
    const float t = ahead / speed;
    return Vector2(PathPoint(muzzle, velocity, t).y - point.y, t);
}

std::optional<float> GunAim::YawTowards(const Vector3& point, float pitch) const {
    // The muzzle swings with the turret, so a few corrections take up its offset from the pivot.
    float yaw = Yaw();
    // Starts from the current yaw and adds the heading error until it is under 0.001°. The turret
    // limit is tested after the loop, so a passing overshoot does not reject the point.
    for (int i = 0; i < 8; ++i) {
        const Matrix4 matrix = MuzzleMatrix(yaw, pitch);
        const Vector3 muzzle(matrix[3]);
        const float off = SignedDegrees(HeadingDegrees(point - muzzle) - HeadingDegrees(Vector3(matrix[1])));
        yaw += off * _yawTurnSign;
        if (std::abs(off) < 1e-3f) break;
    }
    if (std::abs(yaw) > kYawLimit) return {};
    return yaw;
}

std::vector<GunAim::Solution> GunAim::Solve(const Vector3& point) const {
    std::vector<Solution> solutions;
    if (!IsValid()) return solutions;
    struct Sample {
        float pitch, yaw, miss, time;
    };
    auto sample = [&](float pitch) -> std::optional<Sample> {
        const auto yaw = YawTowards(point, pitch);
        if (!yaw) return {};
        const auto miss = VerticalMiss(point, *yaw, pitch);
        if (!miss) return {};
        return Sample{pitch, *yaw, miss->x, miss->y};
    };
    std::vector<std::optional<Sample>> samples;
    for (float pitch = kPitchMin; pitch < kPitchMax + kPitchScanStep * 0.5f; pitch += kPitchScanStep) {
        // Pitches that fail are stored as empty entries, so neighbours in the list stay one step
        // apart and no crossing is sought over a gap.
        samples.push_back(sample(std::min(pitch, kPitchMax)));
    }
    for (size_t i = 1; i < samples.size(); ++i) {
        const std::optional<Sample>& previous = samples[i - 1];
        const std::optional<Sample>& current = samples[i];
        if (!previous || !current || (current->miss < 0.0f) == (previous->miss < 0.0f)) continue;
        // The path crosses the point between two elevations: find where.
        Sample low = *previous;
        Sample high = *current;
        // The two ends keep opposite signs: with -2 m at 10° and +1 m at 10.5°, a miss of -0.5 m
        // at 10.25° replaces low. If the middle gives no sample, the bracket reached so far is
        // used.
        for (int step = 0; step < kBisections; ++step) {
            const std::optional<Sample> mid = sample(0.5f * (low.pitch + high.pitch));
            if (!mid) break;
            ((mid->miss < 0.0f) == (low.miss < 0.0f) ? low : high) = *mid;
        }
        const Sample& best = std::abs(low.miss) < std::abs(high.miss) ? low : high;
        solutions.push_back({best.yaw, best.pitch, best.time});
    }
    if (solutions.empty()) {
        // At the edge of the range the path only grazes the point: take the closest pass.
        const std::optional<Sample>* closest = nullptr;
        for (const std::optional<Sample>& s : samples) {
            if (s && std::abs(s->miss) < kGrazingMiss && (!closest || std::abs(s->miss) < std::abs((*closest)->miss))) {
                closest = &s;
            }
        }
        if (closest) solutions.push_back({(*closest)->yaw, (*closest)->pitch, (*closest)->time});
    }
    // GunPlayer depends on this order: a hostage shot takes the first clear aim, and shots without
    // damage step on from the shortest flight to the next.
    std::sort(solutions.begin(), solutions.end(),
              [](const Solution& a, const Solution& b) { return a.flightTime < b.flightTime; });
    return solutions;
}

Vector2 GunAim::AxisMovementTo(const Solution& aim) const {
    // Dragging right raises the yaw; dragging up lowers the pitch.
    const float degreesPerUnit = _gun.speedRotation;
    // With speedRotation 2, going from yaw 10° to 16° and pitch 20° to 14° gives (3, 3).
    // GunPlayer::OnTarget multiplies by the same speed to get degrees back.
    return {(aim.yaw - Yaw()) / degreesPerUnit, (Pitch() - aim.pitch) / degreesPerUnit};
}

}  // namespace autoplay
