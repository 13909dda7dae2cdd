#pragma once
// DroneController: the player's side on a bonus level, on the player object.
// Dragging (AimDrag) turns a gun rig (yaw, and pitch kept 5–85° below the horizon);
// between drags the rig stays on the ground point it was aimed at (where
// DroneReticle marks the shell's burst) while the drone flies on, and holds
// its world heading once that point has passed out of the 5–85° it can look;
// each click of the fire button fires a large straight shell (blast radius 30,
// speed 100, three times the resource's size) from the rig's muzzle, as fast
// as the reload allows. The gunship model is shown before play and after
// winning, hidden during play.

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "weapons/aim_drag.h"

namespace engine {
class Transform;
}
class AC130Controller;
class DroneReticle;
class FireButtonController;
class ReloadController;

class DroneController : public engine::Component {
public:
    // [SECTION] Authored
    /// The point the rig looks at when play starts.
    engine::Ref<engine::Transform> targetPivot;
    /// Degrees per unit of pointer movement.
    float speedRotation = 1.0f;
    /// The rig that aiming turns.
    engine::Ref<engine::Transform> modelToRotate;
    /// The muzzle: shells start here and fly along the line from the rig through it.
    engine::Ref<engine::Transform> bulletPosition;

    // [SECTION] Lifecycle
    void Awake() override;
    /// Subscribes Shoot to the fire button's clicks (whatever the game state);
    /// the fire button shows one endless shell.
    void Start() override;
    /// Aims while a drag is in progress during play, else holds the aim.
    void Update() override;

    // [SECTION] Play
    /// A bonus level starts (the in-game display, already IN_GAME).
    void OnStart();
    /// The last target is dead (the player controller), before the level is won.
    void Win();
    void Aim();
    /// Fires when the reload controller reports the gun loaded.
    void Shoot();
    void OnShoot();
    bool CanShoot() const;
    void ShowAC130();
    void HideAC130();
    void LookCenter();
    /// The straight line a shell fired now would fly: from the muzzle, along
    /// the rig's aim. False without a rig or a muzzle.
    bool ShellLine(engine::Vector3& muzzle, engine::Vector3& direction) const;
    /// The point the aim holds between drags (the centre of the last predicted
    /// burst; false while it holds a heading instead).
    bool HeldPoint(engine::Vector3& point) const;

    // [SECTION] Drone shells
    static constexpr float kShellRadius = 30.0f;  // blast and damage radius
    static constexpr float kShellSpeed = 100.0f;
    static constexpr float kShellScale = 3.0f;
    /// The camera's move back to its recorded pose when a bonus level is won.
    static constexpr float kCameraReturnSeconds = 0.5f;

    // [SECTION] State
    float _xRotation = 0.0f;  // last yaw computed by aiming, degrees
    float _yRotation = 0.0f;  // last pitch computed by aiming, before limiting

private:
    /// Keeps the ground point under the reticle for the frames without a drag.
    void HoldOnTheReticle();
    /// Turns the rig on the held point, or keeps its world heading.
    void HoldAim();

    AimDrag _drag;
    engine::Ref<DroneReticle> _reticle;  // on this object; may be empty
    engine::Vector3 _heldPoint{0.0f};
    bool _holdsPoint = false;
    bool _holdsHeading = false;  // the world angles of the last aim (_yRotation, _xRotation)
    engine::Ref<ReloadController> _reloadController;
    engine::PrefabPtr _bulletControllerPrefab;  // "Prefabs/Bullets/bullet-classic"
    engine::Ref<FireButtonController> _fireButton;
    engine::Ref<AC130Controller> _aC130Controller;  // first among the descendants
    engine::Vector3 _initialPosition{0.0f};         // the main camera's local pose at creation
    engine::Vector3 _initialRotation{0.0f};
};
