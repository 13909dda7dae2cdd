/*
 * Plays a timed script against a running scene: Update asks Due whether a moment has come, then
 * calls the controller or service concerned. Times count from Start, and each moment has its own
 * flag, so one does not wait for another. Moments that fall in the same frame run in the order
 * Update lists them.
 */
#include "ui/screen_preview_driver.h"

#include "core/constants.h"
#include "core/money_database.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/services/ads_stand_in.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "ui/health_player_bar_controller.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"
#include "ui/win_controller.h"
#include "weapons/fever_controller.h"
#include "weapons/fire_button_controller.h"

using namespace engine;
using namespace Assets::Scripts::Controllers::UI;

RIDGEFIRE_COMPONENT(ScreenPreviewDriver, RF_FIELD(money), RF_FIELD(playAt), RF_FIELD(fireAt),
                    RF_FIELD(feverAt), RF_FIELD(feverKills), RF_FIELD(damageAt), RF_FIELD(damage),
                    RF_FIELD(winAt), RF_FIELD(loseAt), RF_FIELD(closeAdAt));

void ScreenPreviewDriver::Awake() {
    if (money >= 0) MoneyDatabase::SetMoney(money);
}

void ScreenPreviewDriver::Start() {
    _startTime = Time::time();
}

// Sets the flag before the caller looks for its target, so a moment whose controller is not found
// is used up and not tried again. With a start time of 0.5 and `at` of 2, the first call at time
// 2.5 or later returns true and later ones return false.
bool ScreenPreviewDriver::Due(float at, bool& done) const {
    if (done || at < 0.0f || Time::time() - _startTime < at) return false;
    done = true;
    return true;
}

void ScreenPreviewDriver::Update() {
    const Scene& scene = gameObject().GetScene();
    if (Due(playAt, _played)) {
        // Controllers are looked up in the frame their moment comes, not in Start, so one created
        // in the meantime can still be found.
        if (auto* menu = scene.FindObjectOfType<MainMenuController>()) menu->OnPlay();
    }
    if (Due(fireAt, _fired)) {
        // Through the fire button, as a tap would: the gun fires and reloads.
        auto* fire = scene.FindObjectOfType<FireButtonController>(true);
        if (Button* button = fire ? fire->button.Get() : nullptr) button->onClick.Invoke();
    }
    if (Due(feverAt, _fever)) {
        if (auto* fever = scene.FindObjectOfType<FeverController>(true)) {
            // Each kill is a separate addition of FEVER_VALUE: 5 kills make five calls, and 0 or
            // less makes none.
            for (int32_t i = 0; i < feverKills; ++i) {
                fever->AddFeverValue(Assets::Scripts::Global::Constants::FEVER_VALUE);
            }
        }
    }
    if (Due(damageAt, _damaged)) {
        if (auto* health = scene.FindObjectOfType<HealthPlayerBarController>(true))
            health->SetHealth(damage);
    }
    if (Due(winAt, _won)) {
        if (auto* win = scene.FindObjectOfType<WinController>(true)) win->Win();
    }
    if (Due(loseAt, _lost)) {
        if (auto* lose = scene.FindObjectOfType<LoseController>(true)) lose->Lose();
    }
    if (Due(closeAdAt, _adClosed)) AdsStandIn::CloseShownAd();
}
