/*
 * Writes the player controller's remaining and initial target counts into the label, then pulses
 * the label's parent when asked. The text is written before the pulse is considered, so it is
 * current even when no pulse starts.
 */
#include "ui/remaining_kills_controller.h"

#include <string>

#include "core/player_controller.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/tween/sequence.h"
#include "platform/ui/text.h"

using namespace engine;

RIDGEFIRE_COMPONENT(RemainingKillsController, RF_FIELD(remainingText));

namespace {
constexpr float kPulseScale = 0.8f;
constexpr float kPulseHalfSeconds = 0.25f;
}  // namespace

void RemainingKillsController::RefreshRemainingText(PlayerController& playerController,
                                                    bool playAnimation) {
    Text* label = remainingText.Get();
    if (!label) return;
    label->SetText(std::to_string(playerController.GetRemainingTargetToKills()) + "/" +
                   std::to_string(playerController.GetInitialTargetCount()));
    Transform* pulsing = label->transform().Parent();
    if (!playAnimation || _isAnimated || !pulsing) return;
    // Stays set until OnComplete clears it; calls in between change the text alone.
    _isAnimated = true;
    // Shrinks to 0.8 and returns to 1.0 in 0.25 s each way, half a second in all.
    Sequence::Create()
        .Append(Tween::Scale(*pulsing, kPulseScale, kPulseHalfSeconds))
        .Append(Tween::Scale(*pulsing, 1.0f, kPulseHalfSeconds))
        .SetLink(this)
        .OnComplete([this] { _isAnimated = false; });
}
