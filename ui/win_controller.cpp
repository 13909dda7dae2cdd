/*
 * Settles a won level and shows its result. Win pays the reward, stores the next level and sets
 * the shared game state, which also keeps a second call from paying again. Show fills in the
 * subtitle and stars and hands the elements to ScreenReveal. The player controller's two target
 * counts feed both StarsFor and SubTitleText, so the stars and the text describe the same result.
 */
#include "ui/win_controller.h"

#include <algorithm>
#include <string>

#include "core/data_state.h"
#include "core/level_database.h"
#include "core/loading_manager.h"
#include "core/money_database.h"
#include "core/player_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ads_service.h"
#include "ui/screen_reveal.h"

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

namespace Assets::Scripts::Controllers::UI {

RIDGEFIRE_COMPONENT_DERIVED(WinController, MenuController, RF_FIELD(background), RF_FIELD(sunBurst),
                            RF_FIELD(imageHeader), RF_FIELD(header), RF_FIELD(moneyContainer),
                            RF_FIELD(continueButton), RF_FIELD(title), RF_FIELD(subTitle),
                            RF_FIELD(moneyText), RF_FIELD(stars));

namespace {
constexpr float kSunBurstTurnSeconds = 3.0f;  // half a turn: 60° a second
const Color kStarNotEarned{0.28f, 0.3f, 0.4f, 1.0f};
}  // namespace

void WinController::Awake() {
    _playerController = gameObject().GetScene().FindObjectOfType<PlayerController>();
}

void WinController::Start() {
    if (Image* rays = sunBurst.Get()) {
        // Incremental looping starts each half turn where the last one ended, 0 to 180 and then
        // 180 to 360; a plain restart would set the rays back by half a turn every three seconds.
        Tween::Rotate(rays->transform(), {0.0f, 0.0f, 180.0f}, kSunBurstTurnSeconds,
                      RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    }
    if (RectTransform* button = continueButton.Get()) {
        if (Button* click = button->GetComponent<Button>()) {
            click->onClick.AddListener([this] { OnContinue(); });
        }
    }
    // The level being played: Win() stores the next one before the screen shows.
    if (Text* label = title.Get()) {
        label->SetText("MISSION " + std::to_string(LevelDatabase::GetCurrentLevel()) +
                       " COMPLETED");
    }
    if (Text* label = moneyText.Get()) label->SetText(std::to_string(MoneyDatabase::GetMoney()));
}

int WinController::RandomReward(int level) {
    return level < 3 ? Random::Range(25, 32) : Random::Range(50, 65);
}

void WinController::Win() {
    if (DataState::GameState == GameState::WIN) return;
    DataState::GameState = GameState::WIN;
    // Read before the transaction, since the reward depends on the level just won and not on the
    // one stored below.
    const int level = LevelDatabase::GetCurrentLevel();
    const int total = MoneyDatabase::Add(MoneyDatabase::GetMoney(), RandomReward(level));
    // The reward and the next level are one save: a win is stored whole or not at all.
    PrefsTransaction win;
    MoneyDatabase::SetMoney(win, total);
    LevelDatabase::SetCurrentLevel(win, LevelDatabase::NextLevel(level));
    win.Commit();
    // Start may already have written the balance from before the reward, so the label is set
    // again.
    if (Text* label = moneyText.Get()) label->SetText(std::to_string(total));
    Ads::AdsService::LoadInterstitialAd(false, true, {}, {});
}

void WinController::Hide(std::function<void()> onHide) {
    MenuController::Hide(std::move(onHide));
}

void WinController::Show(bool /*isAnimate*/) {
    if (_isShow) return;
    _isShow = true;
    if (GameObject* root = content.Get()) root->SetActive(true);
    if (Text* label = subTitle.Get()) label->SetText(SubTitleText());
    const PlayerController* player = _playerController.Get();
    const int all = player ? player->GetInitialTargetCount() : 0;
    // Without a player controller both counts are 0, which StarsFor answers with three stars. With
    // 8 targets and 3 left, 5 were destroyed and one star is lit.
    const int earned = StarsFor(all - (player ? player->GetRemainingTargetToKills() : 0), all);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (Image* star = stars[i].Get()) star->color = int(i) < earned ? Colors::white : kStarNotEarned;
    }
    ScreenReveal reveal;
    reveal.imageHeader = imageHeader;
    reveal.titles = {title, subTitle};
    reveal.header = header;
    reveal.background = background;
    reveal.moneyContainer = moneyContainer;
    reveal.button = continueButton;
    reveal.buttonAnchor = {0.5f, 0.2f};
    reveal.Play();
}

std::string WinController::SubTitleText() const {
    const PlayerController* player = _playerController.Get();
    const int left = player ? player->GetRemainingTargetToKills() : 0;
    // A missing player controller also gives 0 left and returns here, which is why the pointer can
    // be used unchecked below.
    if (left <= 0) return "ALL TARGETS DESTROYED!";
    const int all = player->GetInitialTargetCount();
    return "BONUS COMPLETE: " + std::to_string(all - left) + "/" + std::to_string(all) +
           " DESTROYED";
}

int WinController::StarsFor(int destroyed, int all) {
    if (all <= 0 || destroyed >= all) return 3;
    // Multiplying before the integer division keeps the thirds: 5 of 8 gives 15 / 8 = 1, whereas 5
    // / 8 first would give 0. The max turns a negative count into no stars.
    return 3 * std::max(destroyed, 0) / all;
}

int WinController::StarsShown() const {
    int lit = 0;
    for (const Ref<Image>& each : stars) {
        // The colour is the only record of a lit star, so this has to test the same white that
        // Show assigns.
        if (const Image* star = each.Get(); star && star->color == Colors::white) ++lit;
    }
    return lit;
}

void WinController::OnContinue() {
    Global::LoadingManager::GoToLoadingMenu();
}

}  // namespace Assets::Scripts::Controllers::UI
