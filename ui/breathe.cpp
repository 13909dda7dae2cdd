/*
 * Starts one endless linear scale tween in Awake, taking half a second towards targetScale and
 * half a second back.
 */
#include "ui/breathe.h"

#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(Breathe, RF_FIELD(targetScale));

namespace {
constexpr float kBreathSeconds = 0.5f;
}  // namespace

void Breathe::Awake() {
    Tween::Scale(transform(), targetScale, kBreathSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}
