#pragma once
// Can the player's gun hit a point from a firing spot? The gun of the level
// scene (its pivots and muzzle as authored) is posed at the spot, turned within
// its limits, and the shell's path is followed: launched along the muzzle's up
// at the power of the barrel's elevation and pulled down by the world gravity
// times the shell's speed factor. The launch speed grows with the square root
// of that factor, so the path is the same for every shell kind.

#include <optional>
#include <string>
#include <vector>

#include "platform/bounds.h"
#include "platform/math.h"

class ArtilleryController;
class CanonController;

namespace engine {
class Transform;
}

namespace author {

class TerrainProbe;

class GunReach {
public:
    // The gun's limits and the world's pull, as the game plays them.
    static constexpr float kPitchMin = 5.0f;
    static constexpr float kPitchMax = 30.0f;
    static constexpr float kYawLimit = 50.0f;
    static constexpr float kGravity = 25.0f;

    struct Shot {
        float yaw = 0.0f;    // the turret's local yaw, degrees
        float pitch = 0.0f;  // the barrel's elevation, degrees
        float miss = 0.0f;   // closest approach of the path to the point, metres
    };

    /// `truck` is the object the gun rides on; the scene's objects are moved (it
    /// must not be live). `ground` may be null (no obstruction test).
    GunReach(ArtilleryController& gun, engine::Transform& truck, const TerrainProbe* ground);

    /// Boxes a shell bursts on before its target (buildings standing whole or in
    /// held pieces): a path through one does not count.
    void SetObstacles(std::vector<engine::Bounds> obstacles) { _obstacles = std::move(obstacles); }

    /// Stands the truck at a pose, its gun at rest.
    void PlaceTruck(const engine::Vector3& position, float yaw);
    /// The power of a shot at an elevation, with no drag this frame.
    float Power(float pitch) const;
    /// The muzzle's world position and launch direction for an aim.
    engine::Vector3 Muzzle(float yaw, float pitch, engine::Vector3* direction) const;

    /// An aim whose path passes within `tolerance` of `point` without going
    /// into the ground or an obstacle first, or nothing; `why` says what stands
    /// in the way.
    std::optional<Shot> Aim(const engine::Vector3& point, float tolerance, std::string* why) const;

private:
    /// Vertical error (path height minus the point's) at the point's
    /// horizontal distance, and the sideways miss, for one aim.
    struct Error {
        float vertical = 0.0f;
        float sideways = 0.0f;
        float horizontal = 0.0f;  // distance to the point across the ground
        float time = 0.0f;        // flight time to it
        float slope = 0.0f;       // of the path there (rise over run)
        bool behind = false;      // the point is not ahead of the muzzle
    };
    Error ErrorAt(const engine::Vector3& point, float yaw, float pitch) const;
    /// The yaw that lines the barrel up with the point.
    float YawTowards(const engine::Vector3& point, float pitch) const;
    enum class Blocker { None, Ground, Obstacle };
    /// What the path meets before the last two metres to the point.
    Blocker FirstBlocker(float yaw, float pitch, float time) const;

    ArtilleryController& _gun;
    engine::Transform& _truck;
    engine::Transform* _yawPivot = nullptr;
    engine::Transform* _pitchPivot = nullptr;
    engine::Transform* _shotPoint = nullptr;
    const TerrainProbe* _ground;
    std::vector<engine::Bounds> _obstacles;
};

}  // namespace author
