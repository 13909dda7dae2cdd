#pragma once
// The player's gun on the truck: a yaw pivot turns the turret, a pitch pivot
// raises the barrel. While IN_GAME a drag anywhere but on a button aims
// (horizontal turns, vertical raises or lowers; from the frame after the press,
// AimDrag) and the barrel's elevation sets the shot power;
// the fire button fires the selected shell kind when reloaded, the switch
// button cycles the level's kinds. A SALVE shot fires six shells in quick
// succession around the muzzle.

#include <cstdint>
#include <functional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "weapons/aim_drag.h"

class Bullet;
class CanonController;
class CharateristicsController;
class ProjectionController;
class ReloadController;
class TutorialController;
class PlayerController;
class FireButtonController;

namespace engine {
class Transform;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class ArtilleryController : public engine::Component {
public:
    /// Power added to every shot.
    float powerShotMin = 0.0f;
    /// Power scaled by the elevation factor: ×1 at 30°, ×2 at 5°.
    float powerShotMax = 0.0f;
    /// Degrees per unit of pointer axis, both axes.
    float speedRotation = 1.0f;
    /// Pitch pivot: local rotation (0, 0, pitch).
    engine::Ref<engine::Transform> pivotRotationZ;
    /// Yaw pivot: only the local yaw is changed by aiming (the truck sets it directly on death).
    engine::Ref<engine::Transform> pivotRotationY;

    /// Finds the barrel below, the characteristics on the gun or above, the
    /// projection on the gun's object and the scene's reload, tutorial, player
    /// controller and game manager.
    void Awake() override;
    /// Binds the fire and switch buttons, shows the selected kind, sets the barrel to 15°.
    void Start() override;
    /// Drag handling, only while IN_GAME.
    void Update() override;

    // [SECTION] Aiming
    /// One drag frame: redraws the dots (with the aim of before this frame), then aims.
    void OnDrag();
    /// Applies this frame's pointer movement to the pivots (pitch 5–30°, yaw ±50°).
    void Aim();
    /// The power for the current barrel and this frame's vertical movement.
    float GetPowerShot() const;
    /// Launch velocity of a shell of speed factor `speed`: along the muzzle's
    /// up, × the current power × √speed.
    engine::Vector3 GetVelocityShot(float speed) const;

    // [SECTION] Firing
    /// Fire button click.
    void Shoot();
    /// Switch button click: next kind of the level, wrapping to the first.
    void SwitchBullet();
    /// The selected kind in the level data, or null when the level has none.
    Bullet* GetCurrentBullet();
    /// Reloaded, and the level has any shell left.
    bool CanShoot();
    /// Uses up one shell of the selected kind (CLASSIC never runs out) and shows the count.
    void ConsumeBullet();
    /// Muzzle flash and recoil, a light pulse and the reload.
    void OnShoot();
    /// Six shells, 0.05–0.15 s apart, all but the first scattered within 5 units.
    engine::Routine ShootSalve();

    // [SECTION] Between firing spots (the truck calls these)
    /// Barrel down and turret turned 90° over 0.4 s; `onEnd` when the turn completes.
    void Fold(std::function<void()> onEnd);
    /// Turret back over 0.4 s; the barrel stays down until the next aiming step.
    void UnFold(std::function<void()> onEnd);

    // [SECTION] Collaborators for the truck and the preview
    CanonController* GetCanonController() const;
    /// May be null.
    ProjectionController* GetProjectionController() const;

private:
    FireButtonController* GetFireButton() const;
    /// The pitch this frame's vertical movement would give, within 5–30°.
    float ClampedPitchAfterDrag(float pitch) const;
    /// A shell of the player's: flies along the barrel's heading.
    void LaunchShell(engine::GameObject& shell, float speed, float headingYaw);

    engine::Ref<CanonController> _canonController;
    engine::Ref<CharateristicsController> _charateristicsController;
    engine::Ref<ProjectionController> _projectionController;  // may be empty
    engine::Ref<ReloadController> _reloadController;
    engine::Ref<TutorialController> _tutorialController;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    AimDrag _drag;
    float _minRotationX = 30.0f;  // upper bound of the pitch (the names are the design's)
    float _maxRotationX = 5.0f;   // lower bound of the pitch
    float _powerShot = 0.0f;
    int32_t _bulletIndex = 0;  // into the level's shell list
};
