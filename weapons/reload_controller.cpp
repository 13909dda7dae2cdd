/*
 * Derives the reload state from the game time stored by Reload, with no running timer. Update
 * compares the time since then with the characteristics' reload time and shows either the ready
 * label or the countdown. _isReload is true when ready; Reload clears it and ShowReady sets it
 * again.
 */
#include "weapons/reload_controller.h"

#include <cmath>

#include "core/number_format.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "weapons/charateristics_controller.h"
#include "weapons/fever_controller.h"

RIDGEFIRE_COMPONENT(ReloadController, RF_FIELD(fireText), RF_FIELD(reloadTimer));

void ReloadController::Awake() {
    engine::Scene& scene = gameObject().GetScene();
    _feverController = scene.FindObjectOfType<FeverController>();
    _charateristicsController = scene.FindObjectOfType<CharateristicsController>();
}

void ReloadController::Update() {
    const CharateristicsController* characteristics = _charateristicsController.Get();
    // With no reload time to compare against, the button and the ready flag stay as they are.
    if (!characteristics) return;
    // Read every frame, so a changed reload time also applies to a reload under way.
    const float reloadTime = characteristics->reloadTime;
    // The initial start time of -100 makes any reload time under 100 seconds count as over at game
    // time 0.
    const float elapsed = engine::Time::time() - _periodReload;
    if (reloadTime < elapsed) {
        ShowReady();
    } else {
        ShowRemaining(reloadTime, elapsed);
    }
}

void ReloadController::Reload() {
    _isReload = false;
    if (engine::Image* ring = reloadTimer.Get()) ring->SetFillAmount(1.0f);
    _periodReload = engine::Time::time();
}

void ReloadController::ShowReady() {
    const FeverController* fever = _feverController.Get();
    if (engine::Text* label = fireText.Get()) {
        // Chosen again each frame while ready, so the label follows the fever state.
        label->SetText(fever && fever->IsEnable() ? "FEVER" : "FIRE");
    }
    if (engine::Image* ring = reloadTimer.Get()) ring->SetFillAmount(0.0f);
    _isReload = true;
}

void ReloadController::ShowRemaining(float reloadTime, float elapsed) {
    // Tenths of a second left, rounded half to even (the default rounding mode).
    const float remaining = std::nearbyint((reloadTime - elapsed) * 10.0f) * 0.1f;
    // With a reload time of 3 and 1.26 elapsed, 1.74 rounds to 1.7 and the ring is filled to about
    // 0.57, moving in the same tenths as the label.
    if (engine::Image* ring = reloadTimer.Get()) ring->SetFillAmount(remaining / reloadTime);
    if (engine::Text* label = fireText.Get()) {
        label->SetText(Assets::Scripts::Utils::FormatFloat(remaining));
    }
}
