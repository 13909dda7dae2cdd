/*
 * Starts one endless, constant-speed spin per assigned propeller.
 */
#include "weapons/ac130_controller.h"

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(AC130Controller, RF_FIELD(blades));

void AC130Controller::Awake() {
    for (const Ref<Transform>& bladeRef : blades) {
        Transform* blade = bladeRef.Get();
        if (!blade) continue;
        const Vector3 angles = blade->LocalEulerAngles();
        // As an orientation 360° on x equals 0°, so FastBeyond360 is needed to make the blade
        // travel the turn instead of taking the shortest way.
        Tween::LocalRotate(*blade, {360.0f, angles.y, angles.z}, kBladeTurnSeconds,
                           RotateMode::FastBeyond360)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    }
}

void AC130Controller::Destroy() {
    Tween::KillAll(false);
    engine::Destroy(&gameObject());
}
