#pragma once
// GunAim: the truck's gun as the autoplay sees it. From the rig's transforms
// (turret pivot, barrel pivot, muzzle) it works out where the muzzle would be
// and which way it would point for any turret yaw and barrel pitch, without
// moving anything; the power follows the barrel's elevation as the gun sets it.
// A shell leaves along the muzzle's up at power × √speed and falls at
// gravity × speed, so its path does not depend on the shell kind: the path of
// speed factor 1 stands for all.

#include <optional>
#include <vector>

#include "platform/math.h"

class ArtilleryController;

namespace engine {
class Transform;
}

namespace autoplay {

class GunAim {
public:
    // The gun's limits, as it plays them.
    static constexpr float kPitchMin = 5.0f;
    static constexpr float kPitchMax = 30.0f;
    static constexpr float kYawLimit = 50.0f;

    struct Solution {
        float yaw = 0.0f;         // turret yaw, degrees
        float pitch = 0.0f;       // barrel elevation, degrees
        float flightTime = 0.0f;  // seconds along the speed-1 path (a classic shell takes 1/√1.5 of it)
    };

    /// Reads the rig now; the gun must stay alive while this is used (one frame).
    explicit GunAim(const ArtilleryController& gun);
    bool IsValid() const { return _yawPivot && _pitchPivot && _shotPoint; }

    /// The current aim (signed degrees).
    float Yaw() const;
    float Pitch() const;
    /// Power of a shot at an elevation, with the pointer still.
    float Power(float pitch) const;
    /// Muzzle position and launch velocity (speed factor 1) for an aim.
    void Launch(float yaw, float pitch, engine::Vector3& muzzle, engine::Vector3& velocity) const;
    /// The launch the gun would make now: its muzzle and its current power.
    void CurrentLaunch(engine::Vector3& muzzle, engine::Vector3& velocity) const;
    /// A point of the path `t` seconds after leaving `muzzle` at `velocity`.
    static engine::Vector3 PathPoint(const engine::Vector3& muzzle, const engine::Vector3& velocity, float t);
    /// How close the path from `muzzle` at `velocity` comes to `point`, metres.
    static float Miss(const engine::Vector3& muzzle, const engine::Vector3& velocity, const engine::Vector3& point);
    /// The same for an aim.
    float Miss(const Solution& aim, const engine::Vector3& point) const;

    /// Every aim within the gun's limits whose path passes through `point`,
    /// the shortest flight first (a flat shot before a lob).
    std::vector<Solution> Solve(const engine::Vector3& point) const;
    /// The pointer movement, in axis units ("Mouse X", "Mouse Y"), that turns
    /// the gun from its current aim to `aim`.
    engine::Vector2 AxisMovementTo(const Solution& aim) const;

private:
    /// Vertical miss (path height minus the point's) where the path passes the
    /// point's horizontal distance, and the time it gets there; nothing when
    /// the point is not ahead.
    std::optional<engine::Vector2> VerticalMiss(const engine::Vector3& point, float yaw, float pitch) const;
    /// The yaw that points the path at `point` across the ground, or nothing beyond the turret's turn.
    std::optional<float> YawTowards(const engine::Vector3& point, float pitch) const;
    engine::Matrix4 MuzzleMatrix(float yaw, float pitch) const;

    const ArtilleryController& _gun;
    const engine::Transform* _yawPivot = nullptr;
    const engine::Transform* _pitchPivot = nullptr;
    const engine::Transform* _shotPoint = nullptr;
    engine::Vector3 _yawPivotEuler{0.0f};
    engine::Matrix4 _aboveYaw{1.0f};       // world matrix of the turret pivot's parent
    engine::Matrix4 _yawToPitch{1.0f};     // turret pivot → the barrel pivot's parent
    engine::Matrix4 _pitchToMuzzle{1.0f};  // barrel pivot → muzzle
    float _yawTurnSign = 1.0f;             // how the heading turns with the yaw, seen from above
};

}  // namespace autoplay
