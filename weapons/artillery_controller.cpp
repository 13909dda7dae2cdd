/*
 * Turns the player's drags into the gun's pitch and yaw and fires the selected bullet. Update
 * passes each frame of play through the drag tracker to OnDrag, which draws the trajectory and
 * calls Aim; Aim clamps both pivots and stores the shot power that GetVelocityShot later reads.
 * The fire button leads to Shoot, which checks reload and ammunition, spends the round and
 * launches either one shell or the salvo routine. Awake must have found the collaborators before
 * Start binds the buttons.
 */
#include "weapons/artillery_controller.h"

#include <cmath>
#include <string>

#include "core/constants.h"
#include "core/data_level.h"
#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "core/tutorial_database.h"
#include "platform/audio/haptics.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "ui/tutorial_controller.h"
#include "weapons/bullet.h"
#include "weapons/bullet_controller.h"
#include "weapons/canon_controller.h"
#include "weapons/charateristics_controller.h"
#include "weapons/fire_button_controller.h"
#include "weapons/projection_controller.h"
#include "weapons/reload_controller.h"

RIDGEFIRE_COMPONENT(ArtilleryController, RF_FIELD(powerShotMin), RF_FIELD(powerShotMax),
                    RF_FIELD(speedRotation), RF_FIELD(pivotRotationZ), RF_FIELD(pivotRotationY));

using Assets::Scripts::Global::Constants;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Global::GameManager;

namespace {

constexpr float kStartPitch = 15.0f;
constexpr float kYawLimit = 50.0f;
constexpr float kFoldSeconds = 0.4f;
constexpr float kFoldedYaw = 90.0f;
// Salvo: shells after the first come 0.05–0.15 s apart, scattered within 5
// units around the muzzle, and cannot hit anything for their first 0.25 s.
constexpr float kSalveMinInterval = 0.05f;
constexpr float kSalveMaxInterval = 0.15f;
constexpr float kSalveScatter = 5.0f;
constexpr float kSalveCollidersOffSeconds = 0.25f;

/// Euler angles read back in [0, 360) as signed angles.
float Wrap(float degrees) {
    // 350 becomes -10. Without this, clamping 350 to the range -50 to 50 would throw the gun to
    // the opposite limit.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void ArtilleryController::Awake() {
    engine::Scene& scene = gameObject().GetScene();
    _canonController = GetComponentInChildren<CanonController>();
    _charateristicsController = GetComponentInParent<CharateristicsController>();
    _projectionController = GetComponent<ProjectionController>();
    _reloadController = scene.FindObjectOfType<ReloadController>();
    _tutorialController = scene.FindObjectOfType<TutorialController>();
    _playerController = scene.FindObjectOfType<PlayerController>();
    _gameManager = scene.FindObjectOfType<GameManager>();
}

void ArtilleryController::Start() {
    if (FireButtonController* fireButton = GetFireButton()) {
        // The button may outlive the gun, so the listeners hold a Ref and do nothing once it no
        // longer resolves.
        const engine::Ref<ArtilleryController> self(this);
        if (engine::Button* fire = fireButton->button.Get()) {
            fire->onClick.AddListener([self] {
                if (ArtilleryController* gun = self.Get()) gun->Shoot();
            });
        }
        if (engine::Button* next = fireButton->switchButton.Get()) {
            next->onClick.AddListener([self] {
                if (ArtilleryController* gun = self.Get()) gun->SwitchBullet();
            });
        }
        fireButton->SetBullet(GetCurrentBullet());
    }
    if (engine::Transform* pitchPivot = pivotRotationZ.Get()) {
        pitchPivot->SetLocalEulerAngles({0.0f, 0.0f, kStartPitch});
    }
    // Computed after the start pitch is set, so a shot fired before the first drag already has
    // matching power.
    _powerShot = GetPowerShot();
}

void ArtilleryController::Update() {
    if (!DataState::IsPlaying()) return;
    if (_drag.Update(gameObject().GetScene())) OnDrag();
}

// [SECTION] Aiming

void ArtilleryController::OnDrag() {
    const FireButtonController* fireButton = GetFireButton();
    // Holding the fire button blocks both the aiming and the dots; an empty bullet blocks only the
    // dots, so the gun can still be turned.
    if (fireButton && fireButton->IsPressed()) return;
    const bool isEmpty = fireButton && fireButton->IsEmpty();
    if (ProjectionController* projection = _projectionController.Get(); projection && !isEmpty) {
        projection->DrawDotsTrajectory();
    }
    Aim();
}

void ArtilleryController::Aim() {
    if (engine::Transform* pitchPivot = pivotRotationZ.Get()) {
        pitchPivot->SetLocalEulerAngles(
            {0.0f, 0.0f, ClampedPitchAfterDrag(pitchPivot->LocalEulerAngles().z)});
    }
    if (engine::Transform* yawPivot = pivotRotationY.Get()) {
        const engine::Vector3 angles = yawPivot->LocalEulerAngles();
        // With the pivot reading 312 and a movement of -5, 307 wraps to -53 and is clamped to -50.
        const float yaw =
            engine::Mathf::Clamp(Wrap(angles.y + speedRotation * engine::Input::GetAxis("Mouse X")),
                                 -kYawLimit, kYawLimit);
        yawPivot->SetLocalEulerAngles({angles.x, yaw, angles.z});
    }
    _powerShot = GetPowerShot();
    if (TutorialController* tutorial = _tutorialController.Get()) tutorial->Hide();
}

// Despite the names, _maxRotationX is the lower bound of the clamp and _minRotationX the upper
// one. The pivot itself is left to the caller, which lets GetPowerShot use the same limits.
float ArtilleryController::ClampedPitchAfterDrag(float pitch) const {
    // Dragging up lowers the pitch value.
    return engine::Mathf::Clamp(Wrap(pitch - speedRotation * engine::Input::GetAxis("Mouse Y")),
                                _maxRotationX, _minRotationX);
}

float ArtilleryController::GetPowerShot() const {
    const engine::Transform* pitchPivot = pivotRotationZ.Get();
    // Inside Aim this applies the frame's vertical movement a second time.
    const float pitch = ClampedPitchAfterDrag(pitchPivot ? pitchPivot->LocalEulerAngles().z : 0.0f);
    // The factor is 1 at _minRotationX, 1.5 halfway and 2 at _maxRotationX, so the power grows
    // from powerShotMin + powerShotMax to powerShotMin + 2 × powerShotMax as the pitch value
    // falls. The two limits must differ, or this divides by zero.
    const float factor = 1.0f + (_minRotationX - pitch) / (_minRotationX - _maxRotationX);
    return powerShotMin + powerShotMax * factor;
}

engine::Vector3 ArtilleryController::GetVelocityShot(float speed) const {
    const CanonController* canon = _canonController.Get();
    const engine::Transform* shotPoint = canon ? canon->shotPoint.Get() : nullptr;
    const engine::Vector3 up = shotPoint ? shotPoint->Up() : engine::Vec3::up;
    // Speed counts by its square root: at the same power a bullet with speed 4 leaves twice as
    // fast as one with speed 1.
    return up * _powerShot * std::sqrt(speed);
}

// [SECTION] Firing

void ArtilleryController::Shoot() {
    if (!CanShoot()) return;
    if (ProjectionController* projection = _projectionController.Get()) projection->RemoveAllDots();
    const Bullet* bullet = GetCurrentBullet();
    // CanShoot asks for the level's count, not the selected bullet's, so the selected one needs
    // its own check.
    if (!bullet || bullet->bulletsCount <= 0) return;
    const BulletType type = bullet->type;
    const std::string resource = "Prefabs/Bullets/bullet-" + bullet->name;
    // The steps from here to the branch are common to both kinds of shot, so a salvo costs one
    // ConsumeBullet call and one reload however many shells it fires. The bullet pointer is read
    // again at launch and stays usable only while the level's list is not resized.
    ConsumeBullet();
    if (TutorialController* tutorial = _tutorialController.Get()) tutorial->GoToNextStep();
    OnShoot();
    engine::Haptics::Pulse(engine::HapticType::MediumImpact);
    if (type == BulletType::SALVE) {
        StartRoutine(ShootSalve());
        return;
    }
    const CanonController* canon = _canonController.Get();
    const engine::Transform* shotPoint = canon ? canon->shotPoint.Get() : nullptr;
    const auto shellPrefab = engine::Resources::Load<engine::Prefab>(resource);
    if (!canon || !shotPoint || !shellPrefab) return;
    engine::GameObject& shell =
        engine::Instantiate(*shellPrefab, shotPoint->Position(), engine::Quat::identity);
    LaunchShell(shell, bullet->speed, canon->transform().EulerAngles().y);
}

// Shared by single shots and salvo shells. The velocity uses the gun's power and direction at this
// moment; a shell without a BulletController is left as it was spawned.
void ArtilleryController::LaunchShell(engine::GameObject& shell, float speed, float headingYaw) {
    BulletController* shellController = shell.GetComponent<BulletController>();
    if (!shellController) return;
    shellController->isFromPlayer = true;
    shellController->speed = speed;
    const engine::Vector3 angles = shell.transform().EulerAngles();
    shell.transform().SetEulerAngles({angles.x, headingYaw + 180.0f, angles.z});
    if (engine::Rigidbody* body = shellController->GetRigidbody()) {
        body->SetVelocity(GetVelocityShot(shellController->speed));
    }
}

engine::Routine ArtilleryController::ShootSalve() {
    const auto salvePrefab =
        engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/bullet-salve");
    for (int32_t i = 0; i < Constants::SALVE_BULLET_COUNT; ++i) {
        const float interval = engine::Random::Range(kSalveMinInterval, kSalveMaxInterval);
        // The first shell waits 0 seconds, so the interval drawn for it goes unused.
        co_await engine::Wait(i == 0 ? 0.0f : interval);
        // Looked up again after each wait, because the cannon can be gone or have turned since the
        // last shell.
        const CanonController* canon = _canonController.Get();
        const engine::Transform* shotPoint = canon ? canon->shotPoint.Get() : nullptr;
        if (!shotPoint || !salvePrefab) continue;
        engine::Vector3 spawn = shotPoint->Position();
        if (i > 0) {
            // Both bounds are worked out before the assignment: a muzzle at x = 12 gives 7 to 17.
            // The height stays that of the muzzle.
            spawn.x = engine::Random::Range(spawn.x - kSalveScatter, spawn.x + kSalveScatter);
            spawn.z = engine::Random::Range(spawn.z - kSalveScatter, spawn.z + kSalveScatter);
        }
        engine::GameObject& shell =
            engine::Instantiate(*salvePrefab, spawn, engine::Quat::identity);
        if (BulletController* shellController = shell.GetComponent<BulletController>()) {
            shellController->DisableColldiers();
            const engine::Ref<BulletController> delayed(shellController);
            engine::Tween::DelayedCall(
                kSalveCollidersOffSeconds,
                [delayed] {
                    if (BulletController* live = delayed.Get()) live->EnableColliders();
                },
                shellController);
        }
        // Aiming during the salvo steers the later shells.
        LaunchShell(shell, Constants::BULLET_CLASSIC_SPEED, shotPoint->EulerAngles().y);
    }
}

void ArtilleryController::SwitchBullet() {
    // The index may now equal the list's size; GetCurrentBullet brings it back, so with three
    // bullets 2 becomes 3 and then 0.
    ++_bulletIndex;
    FireButtonController* fireButton = GetFireButton();
    if (fireButton) {
        if (fireButton->CanDisplayTapToSwitchTutorial()) {
            TutorialDatabase::OnTapToSwitch();
            engine::Destroy(fireButton->tapToSwitchTutorial.Get());
        }
        const Bullet* bullet = GetCurrentBullet();
        fireButton->SetBullet(bullet);
        if (bullet) fireButton->ShowCard(bullet->type);
    }
    ProjectionController* projection = _projectionController.Get();
    if (!projection) return;
    if (fireButton && fireButton->IsEmpty()) {
        projection->RemoveAllDots();
    } else {
        projection->DrawDotsTrajectory();
    }
}

// Returns a pointer into the level's list, not a copy, so consuming through it changes the level's
// data. Null means there is no game manager or no bullets; a bullet with a count of 0 is still
// returned.
Bullet* ArtilleryController::GetCurrentBullet() {
    GameManager* gameManager = _gameManager.Get();
    if (!gameManager) return nullptr;
    std::vector<Bullet>& bullets = gameManager->GetDataLevel().bullets;
    if (bullets.empty()) return nullptr;
    if (size_t(_bulletIndex) >= bullets.size()) _bulletIndex = 0;
    return &bullets[size_t(_bulletIndex)];
}

bool ArtilleryController::CanShoot() {
    const ReloadController* reload = _reloadController.Get();
    GameManager* gameManager = _gameManager.Get();
    return reload && reload->IsReload() && gameManager &&
           gameManager->GetDataLevel().GetBulletsCount() > 0;
}

void ArtilleryController::ConsumeBullet() {
    Bullet* bullet = GetCurrentBullet();
    // Classic rounds are not counted down here, so firing them leaves their count as it was.
    if (bullet && bullet->type != BulletType::CLASSIC) bullet->ConsumeBullet();
    if (FireButtonController* fireButton = GetFireButton()) {
        fireButton->SetBullet(GetCurrentBullet());
    }
}

void ArtilleryController::OnShoot() {
    if (CanonController* canon = _canonController.Get()) canon->OnShoot();
    engine::Haptics::Pulse(engine::HapticType::LightImpact);
    if (ReloadController* reload = _reloadController.Get()) reload->Reload();
}

// [SECTION] Between firing spots

void ArtilleryController::Fold(std::function<void()> onEnd) {
    if (engine::Transform* pitchPivot = pivotRotationZ.Get()) {
        // The pitch turns alongside the yaw for the same 0.4 s, so the yaw's completion stands for
        // both and only it carries the callback.
        engine::Tween::LocalRotate(*pitchPivot, engine::Vec3::zero, kFoldSeconds);
    }
    engine::Transform* yawPivot = pivotRotationY.Get();
    // The callback still has to run without a yaw pivot, or a caller waiting for the fold would
    // never go on.
    if (!yawPivot) {
        if (onEnd) onEnd();
        return;
    }
    engine::Tween::LocalRotate(*yawPivot, {0.0f, kFoldedYaw, 0.0f}, kFoldSeconds)
        .OnComplete(std::move(onEnd));
}

void ArtilleryController::UnFold(std::function<void()> onEnd) {
    engine::Transform* yawPivot = pivotRotationY.Get();
    if (!yawPivot) {
        if (onEnd) onEnd();
        return;
    }
    // Only the yaw is brought back; the pitch is not touched here and stays where Fold left it.
    engine::Tween::LocalRotate(*yawPivot, engine::Vec3::zero, kFoldSeconds)
        .OnComplete(std::move(onEnd));
}

// [SECTION] Collaborators

CanonController* ArtilleryController::GetCanonController() const {
    return _canonController.Get();
}

ProjectionController* ArtilleryController::GetProjectionController() const {
    return _projectionController.Get();
}

FireButtonController* ArtilleryController::GetFireButton() const {
    const Assets::Scripts::Global::GameManager* gameManager = _gameManager.Get();
    // Fetched on each call and null without a game manager, so callers check the result.
    return gameManager ? gameManager->GetFireButtonController() : nullptr;
}
