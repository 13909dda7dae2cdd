/*
 * Spins a wheel by an angle scaled with frame time, so its turn rate does not follow frame rate.
 */
#include "weapons/wheel_controller.h"

#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/transform.h"

using namespace engine;

RIDGEFIRE_COMPONENT(WheelController);

void WheelController::Rotate(float speed) {
    transform().Rotate(Vector3{-1.0f, 0.0f, 0.0f} * (Time::deltaTime() * speed * 10.0f),
                       Space::Self);
}
