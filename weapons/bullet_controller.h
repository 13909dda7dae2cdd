#pragma once
// One flying shell. It flies ballistically (a physics body launched by a gun,
// with extra gravity that grows with its speed factor) or, once SetDirection
// is called, in a straight line at `speed` units per second (the drone's and
// the enemies' straight shells). When its trigger meets the ground or a
// target it explodes through the ExplosiveController on its object and is
// removed. An enemy's shell passes through the enemies and the buildings
// (ShotOrigin).
//
// Ballistic paths do not depend on the speed factor: gravity grows with it
// and the launch speed with its root, so the factor only changes how fast a
// shell travels along the same path.

#include <vector>

#include "enemies/shot_origin.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "weapons/bullet_type.h"

namespace engine {
class Collider;
class Rigidbody;
class Terrain;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class ExplosiveController;

class BulletController : public engine::Component {
public:
    /// The kind of this shell resource; the explosion picks its blast effect by it.
    BulletType bulletType = BulletType::CLASSIC;
    /// Speed factor (ballistic flight) or units per second (straight flight);
    /// set by whoever creates the shell.
    float speed = 1.0f;
    /// Damage to a war vehicle hit by this shell's explosion.
    float damage = 10.0f;
    /// No extra gravity (the enemies' straight shells).
    bool isGravityFixed = false;
    /// Fired by the player's gun; air defence intercepts only these.
    bool isFromPlayer = false;

    /// Finds the body and the explosive on this object, the colliders of the
    /// shell and its descendants, and the scene's game manager.
    void Awake() override;
    /// Extra gravity g × mass × (speed − 1), except on bonus levels and when
    /// fixed. A shell found under the ground terrain explodes on its surface.
    void FixedUpdate() override;
    /// Straight flight, and turning the shell along its flight.
    void Update() override;
    /// Explodes on "DestructibleItem", "Ground", "Hostage", "WarVehicle" and
    /// "CrowdSoldiers"; passes through anything else. A shell in straight
    /// flight bursts where its sphere first touched the collider, not a
    /// physics step past it (up to 2 m at the drone's 100 m/s).
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] Operations
    /// Straight flight along `direction` at `speed` units per second from now
    /// on. The caller switches the body's gravity off.
    void SetDirection(const engine::Vector3& direction);
    void EnableColliders();
    /// (The design's spelling.)
    void DisableColldiers();
    /// Removes the shell from the scene at the end of the frame.
    void DestroyBullet();

    /// The shell's body (may be null for a resource without one).
    engine::Rigidbody* GetRigidbody() const;
    /// The explosive on the shell's object (may be null).
    ExplosiveController* GetExplosiveController() const;
    /// Where an enemy's shell came from (nothing for the player's): it passes the enemies.
    ShotOrigin& Origin() { return _origin; }
    const ShotOrigin& Origin() const { return _origin; }

private:
    void SetCollidersEnabled(bool enabled);
    /// Explodes at `position` and removes the shell.
    void Impact(const engine::Vector3& position);
    /// Where the sphere of a shell in straight flight first touched `collider`
    /// on the way to where it is now.
    engine::Vector3 TouchPoint(const engine::Collider& collider) const;
    static constexpr int kTouchHalvings = 10;

    engine::Ref<ExplosiveController> _explosionController;
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Terrain> _groundTerrain;  // the scene's terrain when it is tagged "Ground"
    std::vector<engine::Ref<engine::Collider>> _colliders;
    ShotOrigin _origin;
    engine::Vector3 _direction{0.0f};
    bool _canMove = false;  // straight flight
};
