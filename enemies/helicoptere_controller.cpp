/*
 * Starts one endless tween per rotor on Awake and needs no update of its own.
 */
#include "enemies/helicoptere_controller.h"

#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(HelicoptereController, RF_FIELD(inFrontblade), RF_FIELD(backBlade));

namespace {

// FastBeyond360 makes the full 360 degrees count as a turn, Incremental starts each loop where the
// last ended, and Linear avoids a speed change at the seam.
void SpinForever(const Ref<Transform>& rotor, const Vector3& turn) {
    if (Transform* transform = rotor.Get()) {
        Tween::LocalRotate(*transform, turn, HelicoptereController::kRotorTurnSeconds,
                           RotateMode::FastBeyond360)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    }
}

}  // namespace

void HelicoptereController::Awake() {
    SpinForever(inFrontblade, {0.0f, 360.0f, 0.0f});
    SpinForever(backBlade, {360.0f, 0.0f, 0.0f});
}
