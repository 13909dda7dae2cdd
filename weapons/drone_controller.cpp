/*
 * Aims the drone's view by dragging and fires straight shells along the line from the rig to the
 * muzzle. On a playing frame Update either turns the rig and records what it now aims at, or, with
 * no drag, turns it back towards what was recorded, so the aim stays put while the drone moves.
 * What is held is a world point when a burst can be predicted, and otherwise a heading. Shots go
 * through the ReloadController, which both permits them and is restarted by them.
 */
#include "weapons/drone_controller.h"

#include <cmath>

#include "core/data_state.h"
#include "enemies/direction.h"
#include "enemies/explosive_controller.h"
#include "platform/audio/haptics.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "weapons/ac130_controller.h"
#include "weapons/bullet_controller.h"
#include "weapons/drone_reticle.h"
#include "weapons/fire_button_controller.h"
#include "weapons/main_camera_controller.h"
#include "weapons/reload_controller.h"

using namespace engine;
using Assets::Scripts::Global::DataState;

RIDGEFIRE_COMPONENT(DroneController, RF_FIELD(targetPivot), RF_FIELD(speedRotation),
                    RF_FIELD(modelToRotate), RF_FIELD(bulletPosition));

namespace {

constexpr float kMinPitch = 5.0f;
constexpr float kMaxPitch = 85.0f;
constexpr Vector3 kGunshipViewAngles{50.0f, 0.0f, 0.0f};

/// An angle read back in [0, 360) as a signed one in (−180, 180].
float Signed(float degrees) {
    // 355 becomes −5. Without this a pitch slightly above the horizon would be clamped to 85,
    // straight down almost, instead of to 5.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void DroneController::Awake() {
    const Scene& scene = gameObject().GetScene();
    _fireButton = scene.FindObjectOfType<FireButtonController>(true);
    _reloadController = scene.FindObjectOfType<ReloadController>(true);
    _bulletControllerPrefab = Resources::Load<Prefab>("Prefabs/Bullets/bullet-classic");
    _aC130Controller = GetComponentInChildren<AC130Controller>(true);
    _reticle = GetComponent<DroneReticle>();
    // Win flies the camera back to this local pose, so it is taken before play can move the
    // camera.
    if (const Transform* camera = MainCameraController::MainCameraTransform(scene)) {
        _initialPosition = camera->LocalPosition();
        _initialRotation = camera->LocalEulerAngles();
    }
}

void DroneController::Start() {
    FireButtonController* fireButton = _fireButton.Get();
    // The gunship's gun has one shell kind and never runs out.
    if (fireButton) fireButton->ShowSingleEndlessShell();
    Button* button = fireButton ? fireButton->button.Get() : nullptr;
    if (!button) return;
    // The listener holds a Ref and looks the drone up at each click, doing nothing when it is
    // empty.
    button->onClick.AddListener([self = Ref<DroneController>(this)] {
        if (DroneController* drone = self.Get()) drone->Shoot();
    });
}

void DroneController::Update() {
    if (!DataState::IsPlaying()) return;
    if (_drag.Update(gameObject().GetScene())) {
        // Aim comes first: the burst has to be predicted from the angles of this frame.
        Aim();
        HoldOnTheReticle();
    } else {
        HoldAim();
    }
}

// [SECTION] Play

void DroneController::OnStart() {
    HideAC130();
    LookCenter();
}

void DroneController::Win() {
    ShowAC130();
    if (Transform* camera = MainCameraController::MainCameraTransform(gameObject().GetScene())) {
        MainCameraController::MoveLocal(*camera, _initialPosition, _initialRotation, nullptr,
                                        kCameraReturnSeconds);
    }
}

void DroneController::Aim() {
    Transform* rig = modelToRotate.Get();
    if (!rig) return;
    const Vector3 angles = rig->EulerAngles();
    float yaw = angles.y + speedRotation * Input::GetAxis("Mouse X");
    // _xRotation keeps the yaw and _yRotation the pitch, both raw; HoldAim brings them into range
    // when it uses them.
    _xRotation = yaw;
    float pitch = angles.x - speedRotation * Input::GetAxis("Mouse Y");
    _yRotation = pitch;
    // Pitch grows downwards: at 80°, a drag of −10 with speedRotation 1 asks for 90 and gets 85.
    pitch = Mathf::Clamp(Signed(pitch), kMinPitch, kMaxPitch);
    yaw = Signed(yaw);
    rig->SetEulerAngles({pitch, yaw, 0.0f});
}

void DroneController::HoldOnTheReticle() {
    // The held point is the shell's centre at its burst: aimed through it, the
    // line bursts there again whatever the angle the drone now looks from.
    const DroneReticle* reticle = _reticle.Get();
    Vector3 mark;
    // PredictBurst fills _heldPoint; `mark` only receives its second result, which is not needed
    // here.
    _holdsPoint = reticle && reticle->PredictBurst(_heldPoint, mark);
    // After this exactly one of the two flags is set, so HoldAim has one thing to follow.
    _holdsHeading = !_holdsPoint;
}

void DroneController::HoldAim() {
    Transform* rig = modelToRotate.Get();
    if (!rig) return;
    if (_holdsPoint) {
        // The angles are worked out anew from the rig's present position. A point 30 below and 40
        // away on the level gives a pitch of about 37°; yaw is 0 along +z and 90 along +x.
        const Vector3 toPoint = _heldPoint - rig->Position();
        const float pitch =
            glm::degrees(std::atan2(-toPoint.y, std::hypot(toPoint.x, toPoint.z)));
        // A point 30 below is lost when it is 1 away (88°) or 400 away (4.3°).
        if (pitch >= kMinPitch && pitch <= kMaxPitch) {
            rig->SetEulerAngles({pitch, glm::degrees(std::atan2(toPoint.x, toPoint.z)), 0.0f});
            return;
        }
        // Passed out of reach (overhead, or too flat): keep looking the same way.
        _holdsPoint = false;
        // The switch lasts until the aim is next recorded: the point is not taken up again even if
        // it comes back within reach. The block below applies the heading in this same frame.
        _holdsHeading = true;
        const Vector3 angles = rig->EulerAngles();
        _yRotation = Mathf::Clamp(Signed(angles.x), kMinPitch, kMaxPitch);
        _xRotation = Signed(angles.y);
    }
    // With neither flag set the rig is left as it is.
    if (_holdsHeading) {
        rig->SetEulerAngles({Mathf::Clamp(Signed(_yRotation), kMinPitch, kMaxPitch),
                             Signed(_xRotation), 0.0f});
    }
}

// On false neither output has been written, so test the result before using them.
bool DroneController::ShellLine(Vector3& muzzle, Vector3& direction) const {
    const Transform* rig = modelToRotate.Get();
    const Transform* shotPoint = bulletPosition.Get();
    if (!rig || !shotPoint) return false;
    muzzle = shotPoint->Position();
    direction = DirectionOrZero(muzzle - rig->Position());
    return true;
}

// `point` is written even when nothing is held; only the result tells whether it counts.
bool DroneController::HeldPoint(Vector3& point) const {
    point = _heldPoint;
    return _holdsPoint;
}

void DroneController::Shoot() {
    if (!CanShoot()) return;
    OnShoot();
    Vector3 muzzle, direction;
    if (!ShellLine(muzzle, direction) || !_bulletControllerPrefab) return;
    GameObject& shell =
        Instantiate(*_bulletControllerPrefab, muzzle, Quat::LookRotation(direction));
    shell.transform().SetLocalScale(shell.transform().LocalScale() * kShellScale);
    auto* bullet = shell.GetComponent<BulletController>();
    if (!bullet) return;
    // Straight flight moves the transform, and a falling body would bend it. This stops only the
    // world's gravity; the shell's own extra pull is skipped by BulletController on bonus levels.
    if (Rigidbody* body = bullet->GetRigidbody()) body->SetUseGravity(false);
    if (ExplosiveController* explosive = bullet->GetExplosiveController()) {
        explosive->radiusEnemy = kShellRadius;
        explosive->radius = kShellRadius;
    }
    // Units per second here, not a gravity factor, because SetDirection puts the shell in straight
    // flight.
    bullet->speed = kShellSpeed;
    bullet->SetDirection(direction);
}

void DroneController::OnShoot() {
    Haptics::Pulse(HapticType::LightImpact);
    if (ReloadController* reload = _reloadController.Get()) reload->Reload();
}

bool DroneController::CanShoot() const {
    const ReloadController* reload = _reloadController.Get();
    // Without a ReloadController the drone cannot fire.
    return reload && reload->IsReload();
}

void DroneController::ShowAC130() {
    if (AC130Controller* gunship = _aC130Controller.Get()) gunship->gameObject().SetActive(true);
    // Local angles, relative to the rig's parent, unlike the world angles used for aiming.
    if (Transform* rig = modelToRotate.Get()) rig->SetLocalEulerAngles(kGunshipViewAngles);
}

void DroneController::HideAC130() {
    if (AC130Controller* gunship = _aC130Controller.Get()) gunship->gameObject().SetActive(false);
}

void DroneController::LookCenter() {
    Transform* rig = modelToRotate.Get();
    const Transform* pivot = targetPivot.Get();
    if (!rig || !pivot) return;
    rig->LookAt(*pivot);
    // Records the point now looked at, so that HoldAim can keep the view on it before the first
    // drag.
    HoldOnTheReticle();
}
