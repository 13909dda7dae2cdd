/*
 * Drives the menu's entrance, its exit and the handover to play. Start fills the labels and binds
 * Play, Show slides the elements in, and OnPlay calls Hide with a callback that starts the game
 * once the elements are gone. The slides move anchors, which are fractions of the screen, so
 * values below 0 or above 1 put an element outside it at any resolution. Show and Hide handle the
 * same elements, so one added to Show needs its exit in Hide.
 */
#include "ui/main_menu_controller.h"

#include <string>

#include "core/level_database.h"
#include "core/money_database.h"
#include "core/player_controller.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/tween/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/in_game_controller.h"
#include "ui/settings_menu.h"
#include "ui/ui_tween.h"

using namespace engine;

namespace Assets::Scripts::Controllers::UI {

RIDGEFIRE_COMPONENT_DERIVED(MainMenuController, MenuController, RF_FIELD(background),
                            RF_FIELD(levelText), RF_FIELD(moneyText), RF_FIELD(playButton),
                            RF_FIELD(levelContainer), RF_FIELD(moneyContainer),
                            RF_FIELD(shopContainer), RF_FIELD(upgradeItemsContainer),
                            RF_FIELD(levelsIndicatorController), RF_FIELD(cardsContainer));

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kBackgroundSeconds = 1.0f;
// Splits the slides into two waves: the first runs from 0 to 0.5 s, the second from 0.5 s to 1 s,
// ending together with the backdrop's fade.
constexpr float kLateStart = 0.5f;
constexpr float kSettingsY = -95.0f;

/// Places an anchor slide of `rect` at `start`; a missing element is skipped.
void InsertAnchors(Sequence& sequence, float start, const Ref<RectTransform>& rect,
                   const Vector2& min, const Vector2& max) {
    if (RectTransform* target = rect.Get()) {
        sequence.Insert(start, UiTween::Anchors(*target, min, max, kSlideSeconds));
    }
}

// Shorthand for an element whose two anchors meet in one point; the version above also serves
// elements stretched between two different anchors.
void InsertAnchors(Sequence& sequence, float start, const Ref<RectTransform>& rect,
                   const Vector2& anchor) {
    InsertAnchors(sequence, start, rect, anchor, anchor);
}

}  // namespace

void MainMenuController::Awake() {
    _settingsMenu = GetComponentInChildren<Settings::SettingsMenu>(true);
    if (Settings::SettingsMenu* settings = _settingsMenu.Get()) {
        if (Button* button = settings->GetComponent<Button>()) {
            button->onClick.AddListener([this] {
                // Looks the menu up again at the time of the click instead of keeping the pointer
                // found now.
                if (Settings::SettingsMenu* menu = _settingsMenu.Get()) menu->ToggleMenu();
            });
        }
        _settingsContainer = settings->GetComponent<RectTransform>();
    }
    const Scene& scene = gameObject().GetScene();
    _inGameController = scene.FindObjectOfType<InGameController>();
    _playerController = scene.FindObjectOfType<PlayerController>();
}

void MainMenuController::Start() {
    const int level = LevelDatabase::GetCurrentLevel();
    if (Text* label = levelText.Get()) label->SetText("MISSION " + std::to_string(level));
    // Both branches set the active flag, so it doesn't matter how the cards were left in the
    // scene.
    if (level > 2) {
        ShowCards();
    } else {
        HideCards();  // no shell cards on levels 1 and 2
    }
    RefreshMoney();
    if (RectTransform* play = playButton.Get()) {
        if (Button* button = play->GetComponent<Button>()) {
            button->onClick.AddListener([this] { OnPlay(); });
        }
    }
}

void MainMenuController::Show(bool /*isAnimate*/) {
    // The game manager calls this on every frame of MAIN_MENU: only the first
    // call slides the menu in, and the menu stays away after Play.
    if (_isShow) return;
    _isShow = true;
    if (GameObject* root = content.Get()) root->SetActive(true);

    Sequence sequence = Sequence::Create();
    if (RectTransform* settings = _settingsContainer.Get()) {
        // Append on the still empty sequence starts at 0. Placed after the inserts below, it would
        // start only when the longest of them ends.
        sequence.Append(UiTween::AnchoredPositionY(*settings, kSettingsY, kSlideSeconds));
    }
    if (Image* backdrop = background.Get()) {
        sequence.Insert(0.0f, UiTween::Alpha(*backdrop, 0.2f, kBackgroundSeconds));
    }
    InsertAnchors(sequence, kLateStart, _settingsContainer, {0.0f, 1.0f});
    InsertAnchors(sequence, kLateStart, playButton, {0.5f, 0.0f});
    InsertAnchors(sequence, kLateStart, moneyContainer, {1.0f, 1.0f});
    InsertAnchors(sequence, kLateStart, levelContainer, {0.5f, 0.85f});
    // The anchors differ in x, so the element stretches: the strip spans the full width, the cards
    // on the next line the middle 80 percent.
    InsertAnchors(sequence, 0.0f, levelsIndicatorController, {0.0f, 0.75f}, {1.0f, 0.75f});
    InsertAnchors(sequence, 0.0f, cardsContainer, {0.1f, 0.0f}, {0.9f, 0.0f});
    InsertAnchors(sequence, kLateStart, upgradeItemsContainer, {0.0f, 0.0f}, {1.0f, 0.0f});
    InsertAnchors(sequence, kLateStart, shopContainer, {1.0f, 0.7f});
}

void MainMenuController::Hide(std::function<void()> onHide) {
    Sequence sequence = Sequence::Create();
    if (RectTransform* settings = _settingsContainer.Get()) {
        // This is the same offset that Show uses, so it doesn't take the button away; the anchor
        // slide to y 2 further down does.
        sequence.Append(UiTween::AnchoredPositionY(*settings, kSettingsY, kSlideSeconds));
    }
    if (Image* backdrop = background.Get()) {
        sequence.Insert(0.0f, UiTween::Alpha(*backdrop, 0.0f, kBackgroundSeconds));
    }
    InsertAnchors(sequence, kLateStart, playButton, {-0.5f, 0.0f});
    InsertAnchors(sequence, kLateStart, _settingsContainer, {0.0f, 2.0f});
    InsertAnchors(sequence, kLateStart, levelContainer, {-0.5f, 0.85f});
    InsertAnchors(sequence, 0.0f, levelsIndicatorController, {-1.0f, 0.75f}, {0.0f, 0.75f});
    // Both anchors move by 1 from their places in Show (0.1 to 1.1, 0.9 to 1.9), so the cards
    // leave to the right without changing width. The level strip moves by -1 in the same way and
    // leaves to the left.
    InsertAnchors(sequence, 0.0f, cardsContainer, {1.1f, 0.0f}, {1.9f, 0.0f});
    InsertAnchors(sequence, kLateStart, upgradeItemsContainer, {1.0f, 0.0f}, {2.0f, 0.0f});
    InsertAnchors(sequence, kLateStart, moneyContainer, {1.0f, 2.0f});
    InsertAnchors(sequence, kLateStart, shopContainer, {2.0f, 0.7f});
    // The base Hide and the caller's onHide wait for the last slide, at 1 s; run at once, they
    // would start the game while the menu is still moving.
    sequence.SetLink(this).OnComplete(
        [this, onHide = std::move(onHide)] { MenuController::Hide(onHide); });
}

void MainMenuController::OnPlay() {
    // StartGame belongs in the callback and not after this call, because Hide returns as soon as
    // the slides are set up.
    Hide([this] {
        if (InGameController* inGame = _inGameController.Get()) inGame->StartGame();
    });
}

void MainMenuController::OnSettings() {
    if (Settings::SettingsMenu* settings = _settingsMenu.Get()) settings->ToggleMenu();
}

void MainMenuController::RefreshMoney() {
    Text* label = moneyText.Get();
    if (!label) return;
    label->SetText(std::to_string(MoneyDatabase::GetMoney()));
    // No money display on level 1.
    if (Transform* display = label->transform().Parent()) {
        // Switches the label's parent, so whatever else sits in the money display disappears with
        // the number. As this is checked on every refresh, a purchase on level 1 doesn't bring it
        // back.
        display->gameObject().SetActive(LevelDatabase::GetCurrentLevel() != 1);
    }
}

void MainMenuController::ShowCards() {
    if (RectTransform* cards = cardsContainer.Get()) cards->gameObject().SetActive(true);
}

void MainMenuController::HideCards() {
    // Only the active flag changes. Show and Hide still slide the hidden cards, because they test
    // just for the reference, so the position stays in step with the rest of the menu.
    if (RectTransform* cards = cardsContainer.Get()) cards->gameObject().SetActive(false);
}

}  // namespace Assets::Scripts::Controllers::UI
