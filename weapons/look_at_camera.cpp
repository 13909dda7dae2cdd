/*
 * Turns its object towards the main camera on each update, keeping a reference to the camera
 * between frames.
 */
#include "weapons/look_at_camera.h"

#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "weapons/main_camera_controller.h"

using namespace engine;

RIDGEFIRE_COMPONENT(LookAtCamera);

void LookAtCamera::Awake() {
    if (Transform* camera = MainCameraController::MainCameraTransform(gameObject().GetScene())) {
        _mainCamera = camera->gameObject().GetComponent<Camera>();
    }
}

void LookAtCamera::Update() {
    // Covers a camera that Awake did not find or that has gone since. While there is none, the
    // object keeps its last rotation.
    if (!_mainCamera) _mainCamera = Camera::main();
    if (const Camera* camera = _mainCamera.Get())
        transform().LookAt(camera->transform().Position(), Vec3::up);
}
