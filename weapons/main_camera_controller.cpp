/*
 * Finds the main camera and moves it in its parent's space with tweens. Awake records the camera's
 * local pose, which GoToInitial returns to; GoTo and GoToInitial both pass through Move, which
 * looks the camera up afresh and hands it to MoveLocal. The lookup and MoveLocal are usable
 * without an instance, so other components share them.
 */
#include "weapons/main_camera_controller.h"

#include <utility>

#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(MainCameraController);

void MainCameraController::Awake() {
    if (Transform* camera = MainCameraTransform(gameObject().GetScene())) {
        _initialPosition = camera->LocalPosition();
        _initialRotation = camera->LocalEulerAngles();
    }
}

void MainCameraController::Move(Vector3 pos, Vector3 rot, std::function<void()> onEnd,
                                float duration) {
    // Without a camera nothing moves and onEnd is not called, so a caller cannot count on it to
    // continue.
    if (Transform* camera = MainCameraTransform(gameObject().GetScene())) {
        MoveLocal(*camera, pos, rot, std::move(onEnd), duration);
    }
}

void MainCameraController::GoTo(Vector3 pos, Vector3 rot, std::function<void()> onEnd,
                                float duration) {
    Move(pos, rot, std::move(onEnd), duration);
}

void MainCameraController::GoToInitial(std::function<void()> onEnd, float duration) {
    Move(_initialPosition, _initialRotation, std::move(onEnd), duration);
}

Transform* MainCameraController::MainCameraTransform(const Scene& scene) {
    if (Camera* camera = Camera::main()) return &camera->transform();
    // A camera registers when its object wakes; one that has not woken yet
    // (later in the same scene load) is found in the scene.
    Camera* first = nullptr;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        // A tagged camera wins wherever it stands in the list; the first camera seen is only the
        // fallback.
        if (camera->CompareTag("MainCamera")) return &camera->transform();
        if (!first) first = camera;
    }
    return first ? &first->transform() : nullptr;
}

Sequence MainCameraController::MoveLocal(Transform& camera, Vector3 pos, Vector3 rot,
                                         std::function<void()> onEnd, float duration) {
    Sequence move = Sequence::Create();
    // Both tweens start at 0, so position and rotation arrive together after one duration, not
    // two.
    move.Insert(0.0f, Tween::LocalMove(camera, pos, duration))
        .Insert(0.0f, Tween::LocalRotate(camera, rot, duration, RotateMode::Fast));
    if (onEnd) move.OnComplete(std::move(onEnd));
    return move;
}
