#pragma once
// DroneAim: the drone's gun rig as the autoplay sees it. Its shells fly
// straight from the muzzle along the line from the rig through the muzzle, at
// a fixed speed; dragging turns the rig's world yaw and pitch (the pitch kept
// 5–85° below the horizon). Works out the rig angles that point the line at a
// point, without moving anything.

#include <optional>

#include "platform/math.h"

class DroneController;

namespace engine {
class Transform;
}

namespace autoplay {

class DroneAim {
public:
    static constexpr float kPitchMin = 5.0f;
    static constexpr float kPitchMax = 85.0f;

    struct Solution {
        float yaw = 0.0f;    // rig world yaw, degrees
        float pitch = 0.0f;  // rig world pitch, degrees below the horizon
        float flightTime = 0.0f;
    };

    explicit DroneAim(const DroneController& drone);
    bool IsValid() const { return _rig && _muzzle; }

    float Yaw() const;
    float Pitch() const;
    engine::Vector3 Muzzle() const;
    /// Seconds a shell takes from the muzzle to `point`.
    float FlightTime(const engine::Vector3& point) const;
    /// The rig angles that fire at `point`, or nothing outside the pitch limits.
    std::optional<Solution> Solve(const engine::Vector3& point) const;
    /// The pointer movement, in axis units, that turns the rig to `aim`.
    engine::Vector2 AxisMovementTo(const Solution& aim) const;

private:
    /// The shell's direction and start for rig angles, the muzzle's offset kept.
    engine::Vector3 DirectionAt(float yaw, float pitch, engine::Vector3* muzzle) const;

    const DroneController& _drone;
    const engine::Transform* _rig = nullptr;
    const engine::Transform* _muzzle = nullptr;
    engine::Vector3 _muzzleInRig{0.0f, 0.0f, 1.0f};  // the muzzle's offset from the rig, in the rig's axes
};

}  // namespace autoplay
