/*
 * Walks the player through two hints on level 1 by keeping one step index and letting
 * RefreshStepUI turn it into which hint object is active. Shots advance the index through
 * GoToNextStep, and aiming closes the sequence through Hide. The level number comes from the game
 * manager found in Awake; without one it counts as 0 and the level checks fail.
 */
#include "ui/tutorial_controller.h"

#include "core/data_level.h"
#include "core/game_manager.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(TutorialController, RF_FIELD(step1), RF_FIELD(step2));

namespace {

constexpr int32_t kTutorialLevel = 1;
constexpr int32_t kFinishedStep = 10;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.4f;
const Vector2 kSlideTo{250.0f, 0.0f};
constexpr float kSlideSeconds = 1.25f;

void SetActive(const Ref<RectTransform>& hint, bool active) {
    if (RectTransform* rect = hint.Get()) rect->gameObject().SetActive(active);
}

}  // namespace

void TutorialController::Awake() {
    _gameManager = gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
    if (NumLevel() != kTutorialLevel) return;
    RefreshStepUI();
    if (RectTransform* hint = step1.Get()) {
        Tween::Scale(hint->transform(), kPulseScale, kPulseSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // Both animations run from here on, so advancing a step only has to switch objects on and off.
    if (RectTransform* hint = step2.Get()) {
        UiTween::AnchoredPosition(*hint, kSlideTo, kSlideSeconds).SetLoops(-1, LoopType::Restart);
    }
}

int32_t TutorialController::NumLevel() const {
    auto* manager = _gameManager.Get();
    return manager ? manager->GetDataLevel().numLevel : 0;
}

void TutorialController::RefreshStepUI() {
    SetActive(step1, false);
    SetActive(step2, false);
    if (_stepIndex == 0) SetActive(step1, true);
    if (_stepIndex == 1) SetActive(step2, true);
}

void TutorialController::Show() {
    if (NumLevel() == kTutorialLevel) RefreshStepUI();
}

void TutorialController::GoToNextStep() {
    // The index leaves 0 only here, on level 1, so elsewhere a shot changes nothing.
    if (NumLevel() == kTutorialLevel || _stepIndex != 0) {
        _stepIndex += 1;
        RefreshStepUI();
    }
}

void TutorialController::Hide() {
    if (NumLevel() == kTutorialLevel && _stepIndex != 0) {
        // 10 matches neither hint, so the refresh turns both off; a later shot moves on to 11,
        // which shows nothing either.
        _stepIndex = kFinishedStep;
        RefreshStepUI();
    }
}
