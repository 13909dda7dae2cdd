/*
 * Turns damage into the bar, the label, the red flash and, at zero, the loss of the level. Start
 * fills the health, then each SetHealth either redraws and flashes or runs the death path once.
 * The flash reads its fraction back from the slider, so Refresh must run before ShowBloodScreen.
 */
#include "ui/health_player_bar_controller.h"

#include <string>

#include "core/data_level.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/ui_tween.h"
#include "weapons/truck_artillery_controller.h"

using namespace engine;

RIDGEFIRE_COMPONENT(HealthPlayerBarController, RF_FIELD(healthBar), RF_FIELD(bloodScreen),
                    RF_FIELD(value), RF_FIELD(_maxHealth));

namespace {
constexpr float kFlashSeconds = 0.25f;
constexpr float kLowHealthAlpha = 0.78f;
constexpr float kHealthyAlpha = 0.45f;
}  // namespace

void HealthPlayerBarController::Awake() {
    const Scene& scene = gameObject().GetScene();
    _playerController = scene.FindObjectOfType<PlayerController>();
    _truckArtilleryController = scene.FindObjectOfType<TruckArtilleryController>();
}

void HealthPlayerBarController::Start() {
    // Until this runs the health is 0, so any earlier hit would take the death path.
    _currentHealth = _maxHealth;
    Refresh();
    // The drone of a bonus level has no truck to lose: no health to show.
    auto* manager = gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
    if (manager && manager->GetDataLevel().isBonusLevel) {
        // Only the children are switched off; this object stays active and SetHealth keeps
        // working.
        for (Transform* part : transform().Children()) part->gameObject().SetActive(false);
    }
}

void HealthPlayerBarController::SetHealth(int32_t health) {
    if (_isDie) return;
    // From 100, a hit of 30 leaves 70: the bar shows 0.7 and the label "70". A further hit of 80
    // gives -10 and falls through to the death path.
    _currentHealth -= health;
    if (_currentHealth > 0) {
        Refresh();
        ShowBloodScreen();
        return;
    }
    // The display hides at once (the lose sequence), so the bar keeps its last value.
    _isDie = true;
    // The dead flag is already set when Die and Lose run, so a hit raised from inside them returns
    // at the guard. The clamp keeps a negative value out of GetCurrentHealth.
    _currentHealth = 0;
    if (TruckArtilleryController* truck = _truckArtilleryController.Get()) truck->Die();
    if (PlayerController* player = _playerController.Get()) {
        if (auto* manager = player->GetGameManager()) manager->Lose();
    }
}

void HealthPlayerBarController::Refresh() {
    // The casts matter: integer division would give 0 for every value below full. _maxHealth must
    // not be 0.
    if (Slider* bar = healthBar.Get()) bar->SetValue(float(_currentHealth) / float(_maxHealth));
    if (Text* label = value.Get()) label->SetText(std::to_string(_currentHealth));
}

void HealthPlayerBarController::ShowBloodScreen() {
    Image* overlay = bloodScreen.Get();
    if (!overlay) return;
    const Slider* bar = healthBar.Get();
    const float fraction = bar ? bar->Value() : 1.0f;
    // Exactly half counts as healthy: 50 of 100 flashes at 0.45, 49 at 0.78. Without a bar the
    // fraction is 1, so the weaker flash is used.
    const float alpha = fraction < 0.5f ? kLowHealthAlpha : kHealthyAlpha;
    UiTween::Alpha(*overlay, alpha, kFlashSeconds).OnComplete([overlay] {
        UiTween::Alpha(*overlay, 0.0f, kFlashSeconds);
    });
}

void HealthPlayerBarController::HideBloodScreen() {
    if (Image* overlay = bloodScreen.Get()) UiTween::Alpha(*overlay, 0.0f, kFlashSeconds);
}
