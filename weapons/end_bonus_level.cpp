/*
 * Ends a bonus level when the player object enters this trigger. Awake finds the player controller
 * and records the camera's local pose; OnTriggerEnter then declares the win and moves the camera
 * back to that pose.
 */
#include "weapons/end_bonus_level.h"

#include "core/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "weapons/drone_controller.h"
#include "weapons/main_camera_controller.h"

using namespace engine;

RIDGEFIRE_COMPONENT(EndBonusLevel);

void EndBonusLevel::Awake() {
    const Scene& scene = gameObject().GetScene();
    _playerController = scene.FindObjectOfType<PlayerController>();
    if (const Transform* camera = MainCameraController::MainCameraTransform(scene)) {
        _initialPosition = camera->LocalPosition();
        _initialRotation = camera->LocalEulerAngles();
    }
}

void EndBonusLevel::OnTriggerEnter(Collider& other) {
    // Anything else that crosses the volume must not end the level.
    if (!other.CompareTag("Player")) return;
    // The end of the route wins the level whatever targets remain.
    if (PlayerController* player = _playerController.Get()) player->Win();
    // Looked up on the object that owns the entering collider; if the component is not there, the
    // gunship step is skipped and the camera still returns.
    if (auto* drone = other.gameObject().GetComponent<DroneController>()) drone->ShowAC130();
    if (Transform* camera = MainCameraController::MainCameraTransform(gameObject().GetScene())) {
        MainCameraController::MoveLocal(*camera, _initialPosition, _initialRotation, nullptr,
                                        DroneController::kCameraReturnSeconds);
    }
}
