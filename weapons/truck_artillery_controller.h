#pragma once
// TruckArtilleryController: the player's artillery truck (tag "Player"). It
// follows an authored path over the terrain and stops at the firing spots.
// When the current spot is cleared the player controller calls NextStep: the
// gun folds, the camera goes to the driving view, the truck accelerates along
// the path; when it enters the trigger of the next spot (StepController) it
// slows down, stops, levels itself, loads the spot's targets, unfolds the gun
// and hands control back to the player. It also plays the player's death.
//
// The truck drives exactly while _targetStep < _currentStep.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class GameObject;
class PathCreator;
class Rigidbody;
class Transform;
class VirtualCamera;
}  // namespace engine
namespace Assets::Scripts::Global {
class GameManager;
}
class ArtilleryController;
class DriveCamera;
class EffectPool;
class MainCameraController;
class PlayerController;
class ProjectionController;
class ScopeCamera;
class StepIndicatorManager;
class TargetIndicatorManager;
class WheelController;

class TruckArtilleryController : public engine::Component {
public:
    // [SECTION] Authored
    /// Drive the path backwards (distance decreasing).
    bool isReversePath = false;
    /// Path units per second; the authored value is the cruising speed, then animated.
    float speed = 10.0f;
    /// 0: the truck never turns; any other value makes it face along the path.
    float speedRotation = 1.0f;
    /// Where the death explosion is spawned, and its parent.
    engine::Ref<engine::Transform> explosionTransform;
    /// The intact model, hidden on death.
    engine::Ref<engine::GameObject> child;
    /// The broken model, shown on death.
    engine::Ref<engine::GameObject> childBroken;
    /// The path the truck follows; without one it never drives.
    engine::Ref<engine::PathCreator> pathCreator;

    // [SECTION] Lifecycle
    /// Finds the collaborators, loads the death explosion and lays the path
    /// 0.15 above the terrain.
    void Awake() override;
    void Start() override;
    void Update() override;

    // [SECTION] Firing spots
    /// A normal level starts (the in-game display): unfold, then IN_GAME.
    void OnGameStart();
    /// The current spot is cleared and more remain (the player controller).
    void NextStep();
    /// The truck entered the trigger of spot `index` (a StepController).
    void AssignStepTarget(int32_t index);

    // [SECTION] Sequences (onEnd may be empty)
    /// Removes the dots, folds the gun, moves the camera to the driving view
    /// and switches the driving camera on.
    void Fold(std::function<void()> onEnd);
    /// Unfolds the gun while the camera moves to the aiming view; the camera
    /// move decides when onEnd runs.
    void UnFold(std::function<void()> onEnd);
    /// `speed` to 0 over 1 s.
    void SlowVehicle(std::function<void()> onEnd);
    /// `speed` from 0 to the cruising speed over 1 s.
    void Accelerate(std::function<void()> onEnd);
    /// The main camera to the DriveCamera marker's local pose over 0.75 s.
    void DriveTransition(std::function<void()> onEnd);
    void StartMove();
    void StopMove();
    /// One frame of driving along the path.
    void Move();
    void AnimationWheels();

    // [SECTION] Death
    /// The player's health reached zero (the health bar).
    void Die();

    // [SECTION] Queries
    int32_t GetTargetStep() const { return _targetStep; }
    int32_t GetCurrentStep() const { return _currentStep; }
    ArtilleryController* GetArtilleryController() const;
    PlayerController* GetPlayerController() const;
    float GetDistanceTravelled() const { return _distanceTravelled; }
    bool CanMove() const { return _canMove; }

    /// Number of the spot the truck is at or has been assigned (read by the
    /// player controller and the target indicators).
    int32_t _targetStep = 1;
    /// Number of the spot being played or, while driving, being driven to.
    int32_t _currentStep = 1;

private:
    void LayPathOnTerrain();
    /// The end of the death: camera detached, explosion, wreck shown.
    void BlowUp();
    void DrawDotsIfLoaded();
    /// The main camera to a marker's local pose over 0.75 s (at once to onEnd without one).
    void MoveCameraTo(const engine::Component* marker, std::function<void()> onEnd);

    engine::PrefabPtr _explosionPrefab;  // "Prefabs/ParticleSystem/Explosion"
    engine::Ref<EffectPool> _effectPool;
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    engine::Ref<ArtilleryController> _artilleryController;
    engine::Ref<ProjectionController> _projectionController;  // on the gun's object
    engine::Ref<MainCameraController> _mainCameraController;
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    std::vector<engine::Ref<WheelController>> _wheelControllers;
    engine::Ref<TargetIndicatorManager> _targetIndicatorManager;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<ScopeCamera> _scopeCamera;
    engine::Ref<DriveCamera> _driveCamera;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<StepIndicatorManager> _stepIndicatorManager;
    float _distanceTravelled = 0.0f;
    float _initialSpeed = 0.0f;  // the cruising speed
    bool _canMove = false;
};
