/*
 * Drives the truck between firing spots as a chain of callbacks, each stage starting when the
 * previous animation ends. NextStep folds the gun, moves the camera, starts the motion and raises
 * _currentStep; from then on Update calls Move each frame. AssignStepTarget slows the truck to
 * zero, makes both step numbers equal, which ends the driving, and unfolds for play. Move reads
 * the same speed field that the tweens animate. Die follows its own path: a short camera move,
 * then BlowUp.
 */
#include "weapons/truck_artillery_controller.h"

#include <utility>

#include "core/data_level.h"
#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "enemies/effect_pool.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/resources.h"
#include "platform/game_object.h"
#include "platform/path/path_creator.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "ui/step_indicator_manager.h"
#include "ui/target_indicator_manager.h"
#include "weapons/artillery_controller.h"
#include "weapons/bullet.h"
#include "weapons/drive_camera.h"
#include "weapons/ground_height.h"
#include "weapons/main_camera_controller.h"
#include "weapons/projection_controller.h"
#include "weapons/scope_camera.h"
#include "weapons/wheel_controller.h"

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Global::GameManager;
using Assets::Scripts::Models::Enums::GameState;

// The cruising speed is taken from the registered speed field in Awake, before any tween has
// changed it.
RIDGEFIRE_COMPONENT(TruckArtilleryController, RF_FIELD(isReversePath), RF_FIELD(speed),
                    RF_FIELD(speedRotation), RF_FIELD(explosionTransform), RF_FIELD(child),
                    RF_FIELD(childBroken), RF_FIELD(pathCreator));

namespace {

constexpr float kPathAboveTerrain = 0.15f;
constexpr float kRideAboveTerrain = 0.5f;
constexpr float kSpeedChangeSeconds = 1.0f;
constexpr float kCameraMoveSeconds = 0.75f;
constexpr float kLevelingSeconds = 0.25f;
constexpr float kDeathCameraSeconds = 0.1f;
constexpr Vector3 kDeathGravity{0.0f, -9.81f, 0.0f};
constexpr Vector3 kFoldedHeading{0.0f, 90.0f, 0.0f};

}  // namespace

void TruckArtilleryController::Awake() {
    const Scene& scene = gameObject().GetScene();
    _gameManager = scene.FindObjectOfType<GameManager>();
    _artilleryController = GetComponentInChildren<ArtilleryController>();
    if (ArtilleryController* gun = _artilleryController.Get()) {
        // The dots' controller is looked up on the gun's own object, so without a gun there is no
        // preview either.
        _projectionController = gun->GetComponent<ProjectionController>();
    }
    _mainCameraController = scene.FindObjectOfType<MainCameraController>();
    // The driving camera is switched off while aiming: look among disabled ones too.
    _virtualCamera = scene.FindObjectOfType<VirtualCamera>(true);
    for (WheelController* wheel : GetComponentsInChildren<WheelController>()) {
        _wheelControllers.emplace_back(wheel);
    }
    _targetIndicatorManager = scene.FindObjectOfType<TargetIndicatorManager>();
    _rigidbody = GetComponent<Rigidbody>();
    _scopeCamera = GetComponentInChildren<ScopeCamera>();
    _driveCamera = GetComponentInChildren<DriveCamera>();
    _playerController = scene.FindObjectOfType<PlayerController>();
    _stepIndicatorManager = scene.FindObjectOfType<StepIndicatorManager>();
    _explosionPrefab = Resources::Load<Prefab>("Prefabs/ParticleSystem/Explosion");
    _effectPool = &EffectPool::Of(gameObject().GetScene());
    // Done before Start, which measures the truck's starting distance on the path as laid here.
    LayPathOnTerrain();
    _initialSpeed = speed;
}

void TruckArtilleryController::LayPathOnTerrain() {
    PathCreator* path = pathCreator.Get();
    if (!path) return;
    // Anchors and handles alike, so the curve between anchors hugs the ground too.
    for (int i = 0; i < path->NumPoints(); ++i) {
        // Path points are local while the ground height is a world value, hence the conversion
        // both ways. Over ground at height 3 a point ends up at 3.15.
        Vector3 point = path->LocalToWorld(path->GetPoint(i));
        point.y = GroundHeight(point) + kPathAboveTerrain;
        path->SetPoint(i, path->WorldToLocal(point));
    }
}

void TruckArtilleryController::Start() {
    if (const PathCreator* path = pathCreator.Get()) {
        // Driving begins from the path point nearest to where the truck was placed, not from the
        // start of the path.
        _distanceTravelled = path->path().GetClosestDistanceAlongPath(transform().Position());
    }
    // Equal numbers keep Update from driving until NextStep raises the current one.
    _targetStep = _currentStep = 1;
}

void TruckArtilleryController::Update() {
    if (_targetStep < _currentStep) Move();
}

// [SECTION] Firing spots

void TruckArtilleryController::OnGameStart() {
    // The state changes and the dots appear only when the camera has reached the aiming view.
    UnFold([this] {
        DataState::GameState = GameState::IN_GAME;
        if (ProjectionController* projection = _projectionController.Get()) {
            projection->DrawDotsTrajectory();
        }
    });
}

void TruckArtilleryController::NextStep() {
    // Must come before the fold, whose callback raises _currentStep; here it is still the number
    // of the cleared spot.
    if (StepIndicatorManager* steps = _stepIndicatorManager.Get()) steps->Validate(_currentStep);
    DataState::GameState = GameState::IS_CHANGING_SPOT;
    Fold([this] {
        StartMove();
        GameManager* gameManager = _gameManager.Get();
        // With a stepCount of 3, clearing spot 1 makes the current step 2 while the target stays
        // 1, so Update starts driving. The trigger of spot 1 is then ignored, as its index is
        // below the current step.
        if (gameManager && _currentStep <= gameManager->GetDataLevel().stepCount) ++_currentStep;
    });
}

void TruckArtilleryController::AssignStepTarget(int32_t index) {
    // The step numbers stay unequal while the speed falls, so Update keeps moving the truck until
    // it has come to rest.
    SlowVehicle([this, index] {
        StopMove();
        // Ends the driving, and must precede the two refreshes below, which depend on the spot's
        // number. Both take the index, so skipped spots are left behind.
        _targetStep = _currentStep = index;
        if (PlayerController* player = _playerController.Get()) player->RefreshTargetToKills();
        if (TargetIndicatorManager* indicators = _targetIndicatorManager.Get()) {
            indicators->RefreshWarVehicleController();
        }
        // Fold switches this camera on after its move to the driving view; here it goes off before
        // the move back to the aiming view.
        if (VirtualCamera* driving = _virtualCamera.Get()) driving->SetEnabled(false);
        UnFold([this] {
            DrawDotsIfLoaded();
            DataState::GameState = GameState::IN_GAME;
        });
    });
}

void TruckArtilleryController::DrawDotsIfLoaded() {
    ArtilleryController* gun = _artilleryController.Get();
    ProjectionController* projection = _projectionController.Get();
    if (!gun || !projection) return;
    const Bullet* bullet = gun->GetCurrentBullet();
    // No line is drawn for a kind with no shells left.
    if (bullet && bullet->bulletsCount > 0) projection->DrawDotsTrajectory();
}

// [SECTION] Sequences

void TruckArtilleryController::Fold(std::function<void()> onEnd) {
    if (ProjectionController* projection = _projectionController.Get()) projection->RemoveAllDots();
    // The gun's tweens end with the truck, and the camera move checks it is still there.
    auto whenFolded = [this, onEnd = std::move(onEnd)] {
        // The callback is copied into the inner lambda, not moved, because the captures of a
        // non-mutable lambda are const.
        DriveTransition([this, onEnd] {
            if (VirtualCamera* driving = _virtualCamera.Get()) driving->SetEnabled(true);
            if (onEnd) onEnd();
        });
    };
    if (ArtilleryController* gun = _artilleryController.Get()) {
        gun->Fold(std::move(whenFolded));
    } else {
        // Without a gun the fold counts as done at once, so the camera move and the caller's
        // callback still follow.
        whenFolded();
    }
}

void TruckArtilleryController::UnFold(std::function<void()> onEnd) {
    // The gun gets no callback because the camera move alone reports the end of the sequence.
    if (ArtilleryController* gun = _artilleryController.Get()) gun->UnFold(nullptr);
    MoveCameraTo(_scopeCamera.Get(), std::move(onEnd));
}

void TruckArtilleryController::SlowVehicle(std::function<void()> onEnd) {
    Tween slow = Tween::To(*this, &TruckArtilleryController::speed, 0.0f, kSpeedChangeSeconds);
    if (onEnd) slow.OnComplete(std::move(onEnd));
}

void TruckArtilleryController::Accelerate(std::function<void()> onEnd) {
    // Starts from rest whatever the field holds, and heads for the saved cruising speed, as the
    // field itself has been animated since.
    speed = 0.0f;
    Tween speedUp =
        Tween::To(*this, &TruckArtilleryController::speed, _initialSpeed, kSpeedChangeSeconds);
    if (onEnd) speedUp.OnComplete(std::move(onEnd));
}

void TruckArtilleryController::DriveTransition(std::function<void()> onEnd) {
    MoveCameraTo(_driveCamera.Get(), std::move(onEnd));
}

void TruckArtilleryController::MoveCameraTo(const Component* marker, std::function<void()> onEnd) {
    MainCameraController* camera = _mainCameraController.Get();
    if (!camera || !marker) {
        // A missing camera or marker skips the animation but not the callback; otherwise the
        // sequence would stop here.
        if (onEnd) onEnd();
        return;
    }
    // The marker's local pose is used as the camera's local pose, so the view is right only if
    // both hang in matching parent frames.
    camera->Move(
        marker->transform().LocalPosition(), marker->transform().LocalEulerAngles(),
        [self = Ref<TruckArtilleryController>(this), onEnd = std::move(onEnd)] {
            // The animation belongs to the camera and can outlast the truck. The callbacks capture
            // a bare this, so they run only while the reference still finds the truck.
            if (self && onEnd) onEnd();
        },
        kCameraMoveSeconds);
}

void TruckArtilleryController::StartMove() {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    // Move needs this flag as well as the unequal step numbers that make Update call it.
    _canMove = true;
    Accelerate(nullptr);
}

void TruckArtilleryController::StopMove() {
    _canMove = false;
    if (Rigidbody* body = _rigidbody.Get()) {
        // Undoes StartMove, so physics no longer moves the truck while it stands at a spot.
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    const Vector3 angles = transform().EulerAngles();
    // Only the pitch is levelled: angles of (12, 80, 3) turn to (0, 80, 3).
    Tween::Rotate(transform(), {0.0f, angles.y, angles.z}, kLevelingSeconds);
}

void TruckArtilleryController::Move() {
    const PathCreator* path = pathCreator.Get();
    if (!_canMove || !path) return;
    // At speed 10 a frame of 0.02 seconds covers 0.2 path units.
    const float step = speed * Time::deltaTime();
    _distanceTravelled += isReversePath ? -step : step;
    const VertexPath& route = path->path();
    // The distance itself is not wrapped; Loop maps values beyond either end back onto the path.
    const Vector3 point = route.GetPointAtDistance(_distanceTravelled, EndOfPathInstruction::Loop);
    // The path supplies only x and z. The height is sampled from the ground at that point, so the
    // truck follows the terrain between path points too.
    transform().SetPosition({point.x, GroundHeight(point) + kRideAboveTerrain, point.z});
    if (speedRotation != 0.0f) {
        // The path's forward direction, whichever way the truck drives.
        const Vector3 behind =
            route.GetPointAtDistance(_distanceTravelled - 1.0f, EndOfPathInstruction::Loop);
        // Taken from the point one path unit back. The height difference is kept, so the truck
        // also pitches with the slope of the path.
        const Vector3 heading = point - behind;
        // Two nearly equal points give no usable direction; the truck then keeps its rotation.
        if (Vec3::SqrMagnitude(heading) > 1e-10f)
            transform().SetRotation(Quat::LookRotation(heading));
    }
    AnimationWheels();
}

void TruckArtilleryController::AnimationWheels() {
    for (const Ref<WheelController>& wheel : _wheelControllers) {
        // Passing the animated speed lets the wheels slow down and speed up with the truck.
        if (WheelController* turning = wheel.Get()) turning->Rotate(speed);
    }
}

// [SECTION] Death

void TruckArtilleryController::Die() {
    // Gravity is global, so this affects every body that uses it, and the dot preview reads it
    // too.
    Physics::SetGravity(kDeathGravity);
    if (ArtilleryController* gun = _artilleryController.Get()) {
        // Set at once, without the gun's folding animation.
        if (Transform* yaw = gun->pivotRotationY.Get()) yaw->SetLocalEulerAngles(kFoldedHeading);
    }
    MainCameraController* camera = _mainCameraController.Get();
    if (!camera) {
        BlowUp();
        return;
    }
    camera->GoToInitial(
        [self = Ref<TruckArtilleryController>(this)] {
            // The truck may be gone when the camera move ends; the reference is checked before the
            // blast.
            if (TruckArtilleryController* truck = self.Get()) truck->BlowUp();
        },
        kDeathCameraSeconds);
}

void TruckArtilleryController::BlowUp() {
    // The camera stays where the blast leaves it instead of riding the wreck.
    if (MainCameraController* camera = _mainCameraController.Get()) {
        // Keeping the world pose while leaving the parent prevents a jump in the view.
        camera->transform().SetParent(nullptr, true);
    }
    Transform* anchor = explosionTransform.Get();
    EffectPool* effects = _effectPool.Get();
    if (anchor && effects && _explosionPrefab)
        effects->Spawn(_explosionPrefab, anchor->Position(), anchor);
    // The models are swapped even when the explosion could not be spawned, as each part is checked
    // separately.
    if (GameObject* intact = child.Get()) intact->SetActive(false);
    if (GameObject* broken = childBroken.Get()) broken->SetActive(true);
}

// [SECTION] Queries

ArtilleryController* TruckArtilleryController::GetArtilleryController() const {
    return _artilleryController.Get();
}

PlayerController* TruckArtilleryController::GetPlayerController() const {
    return _playerController.Get();
}
