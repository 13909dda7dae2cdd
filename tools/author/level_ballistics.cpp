/*
 * Searches for an aim that carries a shell from a placed truck to a point, by posing the gun's
 * transforms and solving the drag-free flight in closed form. Aim scans the elevations; for each
 * one YawTowards turns the turret, ErrorAt measures how far the path passes from the point, and
 * FirstBlocker samples the path for ground and boxes. They all go through Muzzle, which moves the
 * scene's pivots, so even the const methods change shared state and one gun cannot be queried from
 * two threads at once. PlaceTruck has to come first, because results hold for the truck's current
 * pose.
 */
#include "tools/author/level_ballistics.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "tools/author/level_terrain_probe.h"
#include "weapons/artillery_controller.h"
#include "weapons/canon_controller.h"

namespace author {

using engine::Vector3;

namespace {

constexpr float kPitchStep = 0.25f;  // scan of the elevation range, degrees
constexpr float kGroundClearance = 0.2f;

// fmod keeps the sign and leaves a value between -360 and 360, so one shift by a full turn is
// enough: 190 becomes -170 and -200 becomes 160.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

GunReach::GunReach(ArtilleryController& gun, engine::Transform& truck, const TerrainProbe* ground)
    : _gun(gun), _truck(truck), _ground(ground) {
    _yawPivot = gun.pivotRotationY.Get();
    _pitchPivot = gun.pivotRotationZ.Get();
    if (auto* canon = gun.gameObject().GetComponentInChildren<CanonController>(true)) {
        _shotPoint = canon->shotPoint.Get();
    }
}

void GunReach::PlaceTruck(const Vector3& position, float yaw) {
    _truck.SetPositionAndRotation(position, engine::Quat::Euler(0.0f, yaw, 0.0f));
}

float GunReach::Power(float pitch) const {
    // The factor runs from 1 at 30° to 2 at 5°, so a lower barrel shoots harder. At 17.5° it is
    // 1.5 and the power is powerShotMin + 1.5 * powerShotMax.
    const float factor = 1.0f + (kPitchMax - pitch) / (kPitchMax - kPitchMin);
    return _gun.powerShotMin + _gun.powerShotMax * factor;
}

Vector3 GunReach::Muzzle(float yaw, float pitch, Vector3* direction) const {
    // With a transform missing the shot goes straight up from the truck. ErrorAt then finds no
    // horizontal speed and reports the point as behind, so Aim ends with no shot instead of
    // dereferencing null.
    if (!_yawPivot || !_pitchPivot || !_shotPoint) {
        if (direction) *direction = Vector3(0.0f, 1.0f, 0.0f);
        return _truck.Position();
    }
    const Vector3 euler = _yawPivot->LocalEulerAngles();
    _yawPivot->SetLocalEulerAngles({euler.x, yaw, euler.z});
    _pitchPivot->SetLocalEulerAngles({0.0f, 0.0f, pitch});
    if (direction) *direction = _shotPoint->Up();
    return _shotPoint->Position();
}

GunReach::Error GunReach::ErrorAt(const Vector3& point, float yaw, float pitch) const {
    Vector3 direction;
    const Vector3 muzzle = Muzzle(yaw, pitch, &direction);
    const Vector3 velocity = direction * Power(pitch);
    Error error;
    const engine::Vector2 heading(velocity.x, velocity.z);
    const float speed = glm::length(heading);
    const engine::Vector2 offset(point.x - muzzle.x, point.z - muzzle.z);
    if (speed < 1e-4f) {
        error.behind = true;
        return error;
    }
    const engine::Vector2 along = heading / speed;
    const float ahead = glm::dot(offset, along);
    // The cross product is positive for a point to the left of the heading: heading along +x, an
    // offset of 10 in x and 2 in z gives 10 ahead and 2 sideways. Both are stored before the
    // return for a point behind, since YawTowards needs them to swing the barrel round.
    error.sideways = along.x * offset.y - along.y * offset.x;
    error.horizontal = ahead;
    if (ahead <= 0.0f) {
        error.behind = true;
        return error;
    }
    // Nothing slows the shell across the ground, so time is distance over speed: 100 m at 50 m/s
    // takes 2 s, in which gravity pulls the path down by 50 m.
    error.time = ahead / speed;
    const float height =
        muzzle.y + velocity.y * error.time - 0.5f * kGravity * error.time * error.time;
    error.vertical = height - point.y;
    error.slope = (velocity.y - kGravity * error.time) / speed;
    return error;
}

float GunReach::YawTowards(const Vector3& point, float pitch) const {
    // A positive yaw turns the barrel from the truck's right towards its rear
    // (clockwise seen from above), so a point to the left of the heading needs
    // less yaw. A few corrections take up the muzzle's offset from the pivot.
    float yaw = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Error error = ErrorAt(point, yaw, pitch);
        yaw = Wrap(yaw - glm::degrees(std::atan2(error.sideways, error.horizontal)));
    }
    return yaw;
}

GunReach::Blocker GunReach::FirstBlocker(float yaw, float pitch, float time) const {
    Vector3 direction;
    const Vector3 muzzle = Muzzle(yaw, pitch, &direction);
    const Vector3 velocity = direction * Power(pitch);
    const float speed = glm::length(velocity);
    // The last two metres before the point may touch the ground: a shell aimed at
    // a vehicle bursts at its feet as well.
    const float end = time - 2.0f / std::max(speed, 1e-3f);
    // At least eight samples, else about one per 0.02 s of flight. If the flight covers less than
    // two metres, end is not positive and the loop stops at once with no blocker.
    const int steps = std::max(8, int(time / 0.02f));
    for (int i = 1; i <= steps; ++i) {
        const float t = end * float(i) / float(steps);
        if (t <= 0.0f) break;
        const Vector3 p = muzzle + velocity * t + Vector3(0.0f, -0.5f * kGravity * t * t, 0.0f);
        if (_ground && p.y < _ground->Height(p.x, p.z) + kGroundClearance) return Blocker::Ground;
        for (const engine::Bounds& box : _obstacles) {
            if (box.Contains(p)) return Blocker::Obstacle;
        }
    }
    return Blocker::None;
}

std::optional<GunReach::Shot> GunReach::Aim(const Vector3& point, float tolerance,
                                            std::string* why) const {
    bool withinTurn = false;
    bool wentIntoGround = false;
    bool metObstacle = false;
    std::optional<Shot> best;
    float previous = 0.0f;
    float previousPitch = 0.0f;
    bool hasPrevious = false;
    for (float pitch = kPitchMin; pitch <= kPitchMax + 1e-4f; pitch += kPitchStep) {
        const float yaw = YawTowards(point, pitch);
        if (std::abs(yaw) > kYawLimit) {
            // A gap in the usable elevations clears the remembered sample, so a change of sign is
            // never looked for across it.
            hasPrevious = false;
            continue;
        }
        withinTurn = true;
        const Error error = ErrorAt(point, yaw, pitch);
        if (error.behind) {
            hasPrevious = false;
            continue;
        }
        auto consider = [&](float p) {
            const float y = YawTowards(point, p);
            const Error e = ErrorAt(point, y, p);
            // Dividing the height error by sqrt(1 + slope²) turns it into the distance square to
            // the path: 2 m of height on a 45° descent is a miss of about 1.41 m.
            const float miss =
                std::hypot(e.vertical / std::sqrt(1.0f + e.slope * e.slope), e.sideways);
            if (miss > tolerance) return;
            const Blocker blocker = FirstBlocker(y, p, e.time);
            // Only shots within tolerance get this far, so the flags record what stopped a shot
            // that would have hit.
            if (blocker != Blocker::None) {
                (blocker == Blocker::Ground ? wentIntoGround : metObstacle) = true;
                return;
            }
            if (!best || miss < best->miss) best = Shot{y, p, miss};
        };
        consider(pitch);
        if (hasPrevious && (previous < 0.0f) != (error.vertical < 0.0f)) {
            // The path crosses the point's height between two elevations: find where.
            float low = previousPitch;
            float high = pitch;
            float lowValue = previous;
            // Each halving leaves in low the end whose sign matches lowValue, so the crossing
            // stays between the two ends. Thirty of them shrink the 0.25° step below float
            // precision.
            for (int i = 0; i < 30; ++i) {
                const float mid = 0.5f * (low + high);
                const float value = ErrorAt(point, YawTowards(point, mid), mid).vertical;
                if ((value < 0.0f) == (lowValue < 0.0f)) {
                    low = mid;
                    lowValue = value;
                } else {
                    high = mid;
                }
            }
            consider(0.5f * (low + high));
        }
        previous = error.vertical;
        previousPitch = pitch;
        hasPrevious = true;
    }
    if (!best && why) {
        *why = !withinTurn      ? "outside the turret's turn of ±50°"
               : wentIntoGround ? "the ground is in the way of every shot that reaches it"
               : metObstacle    ? "a building is in the way of every shot that reaches it"
                                : "out of the gun's range (elevations 5–30°)";
    }
    return best;
}

}  // namespace author
