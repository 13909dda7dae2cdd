/*
 * Shows the state of the fire button and its surroundings, as told by calls from the guns and the
 * fever gauge. Awake gathers the mini cards that later lookups search, and Start adds the fever
 * icon and the button's listeners. The single-shell flag and the fever flag are shared state: they
 * decide whether the switch button, the hint and the saved icon may change.
 */
#include "weapons/fire_button_controller.h"

#include "core/bullet_database.h"
#include "core/tutorial_database.h"
#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/in_game_controller.h"
#include "ui/mini_card_controller.h"
#include "weapons/bullet.h"

RIDGEFIRE_COMPONENT(FireButtonController, RF_FIELD(button), RF_FIELD(switchButton),
                    RF_FIELD(handHelper), RF_FIELD(iconEmpty), RF_FIELD(emptyText), RF_FIELD(icon),
                    RF_FIELD(tapToSwitchTutorial));

namespace {

// Accepts null, so callers can pass a reference that was left empty or a card that was not found.
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

void FireButtonController::Awake() {
    // The in-game display the game manager shows; its cards include the hidden ones.
    auto* inGame = gameObject()
                       .GetScene()
                       .FindObjectOfType<Assets::Scripts::Controllers::UI::InGameController>();
    // The list is cleared before the display is looked up; without a display it stays empty, and
    // card lookups then return null.
    _miniCardControllers.clear();
    if (!inGame) return;
    for (MiniCardController* card : inGame->GetComponentsInChildren<MiniCardController>(true)) {
        _miniCardControllers.emplace_back(card);
    }
}

void FireButtonController::Start() {
    _feverIcon = engine::Resources::Load<engine::Sprite>("Images/Bullets/icon-bullet-fever");
    if (CanDisplayTapToSwitchTutorial()) ShowTapToSwitchTutorial();
    if (engine::Button* fire = button.Get()) {
        // The listeners hold a Ref and test it on each event instead of capturing a bare pointer
        // to this component.
        const engine::Ref<FireButtonController> self(this);
        fire->onPress.AddListener([self] {
            if (FireButtonController* live = self.Get()) live->OnPress();
        });
        fire->onRelease.AddListener([self] {
            if (FireButtonController* live = self.Get()) live->OnRelease();
        });
    }
}

// [SECTION] Fire button state

void FireButtonController::OnPress() {
    _isPressed = true;
}

void FireButtonController::OnRelease() {
    _isPressed = false;
}

// [SECTION] Selected kind

void FireButtonController::SetBullet(const Bullet* bullet) {
    // A level without shells shows the empty state: nothing can be fired.
    const int32_t count = bullet ? bullet->bulletsCount : 0;
    // Updates the number on the card but does not choose which card is visible; that is ShowCard's
    // work. A null bullet counts as 0, so it touches no card and goes straight to the empty state.
    if (bullet) {
        if (MiniCardController* card = GetMiniCardController(bullet->type)) {
            card->SetBulletCount(count);
        }
    }
    if (count <= 0) {
        _IsEmpty = true;
        ShowEmptyText();
    } else {
        _IsEmpty = false;
        HideEmptyText();
    }
}

// Hiding every card first leaves at most one visible, and none when no card has this type.
void FireButtonController::ShowCard(BulletType type) {
    HideAllCards();
    SetObjectActive(GetMiniCardController(type), true);
}

void FireButtonController::ChangeCard(BulletType type) {
    ShowCard(type);
}

void FireButtonController::HideAllCards() {
    for (const engine::Ref<MiniCardController>& card : _miniCardControllers)
        SetObjectActive(card.Get(), false);
}

MiniCardController* FireButtonController::GetMiniCardController(BulletType type) const {
    for (const engine::Ref<MiniCardController>& card : _miniCardControllers) {
        if (MiniCardController* live = card.Get(); live && live->bulletType == type) return live;
    }
    return nullptr;
}

// [SECTION] Hints and states

bool FireButtonController::CanDisplayTapToSwitchTutorial() const {
    const bool ownsSpecialShell = BulletDatabase::GetBulletCount(BulletType::SALVE) > 0 ||
                                  BulletDatabase::GetBulletCount(BulletType::FAST) > 0 ||
                                  BulletDatabase::GetBulletCount(BulletType::BIG) > 0;
    return ownsSpecialShell && !TutorialDatabase::HasTapToSwitch();
}

void FireButtonController::ShowTapToSwitchTutorial() {
    // Makes the order of calls harmless: if the single-shell mode came first, the hint is refused
    // here; if it comes later, it hides the hint itself.
    if (_isSingleShell) return;
    if (engine::GameObject* hint = tapToSwitchTutorial.Get()) hint->SetActive(true);
}

void FireButtonController::HideTapToSwitchTutorial() {
    if (engine::GameObject* hint = tapToSwitchTutorial.Get()) hint->SetActive(false);
}

void FireButtonController::ShowEmptyText() {
    SetEmptyStateActive(true);
}

void FireButtonController::HideEmptyText() {
    SetEmptyStateActive(false);
}

void FireButtonController::SetEmptyStateActive(bool active) {
    SetObjectActive(emptyText.Get(), active);
    SetObjectActive(iconEmpty.Get(), active);
    SetObjectActive(handHelper.Get(), active);
}

void FireButtonController::ShowSingleEndlessShell() {
    // Nothing here clears this flag again. DisplayElementsUI reads it, so the end of a fever does
    // not bring the switch button back.
    _isSingleShell = true;
    SetObjectActive(switchButton.Get(), false);
    HideAllCards();
    HideTapToSwitchTutorial();
    _IsEmpty = false;
    HideEmptyText();
}

void FireButtonController::DisplayElementsUI(bool isFever) {
    engine::Image* buttonIcon = icon.Get();
    if (isFever) {
        SetObjectActive(switchButton.Get(), false);
        // Saves the icon only on the first of several fever calls in a row; a second save would
        // store the fever icon as the one to restore.
        if (buttonIcon && !_isFeverDisplayed) _previousBulletSprite = buttonIcon->sprite;
        _isFeverDisplayed = true;
        if (buttonIcon && _feverIcon) buttonIcon->SetSprite(_feverIcon);
        return;
    }
    SetObjectActive(switchButton.Get(), !_isSingleShell);
    _isFeverDisplayed = false;
    // Before the first fever nothing has been saved, so a normal refresh leaves the icon alone.
    if (buttonIcon && _previousBulletSprite) buttonIcon->SetSprite(_previousBulletSprite);
}
