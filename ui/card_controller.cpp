/*
 * Runs one shop card that sells a kind of shell. Awake gathers the objects the card works with,
 * Start ties it to the level's record for its bulletType, and RefreshUI redraws count,
 * affordability and lock state from that record and the stored money and level. A purchase goes
 * through OnBuy, which saves it as one transaction and then refreshes the menu's money, the row's
 * cards and the upgrade items, because they all draw on the same balance.
 */
#include "ui/card_controller.h"

#include <string>

#include "core/data_level.h"
#include "core/game_manager.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "core/tutorial_database.h"
#include "platform/prefs/player_prefs.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/hand_tutorial.h"
#include "ui/main_menu_controller.h"
#include "ui/upgrade_item_controller.h"
#include "weapons/bullet.h"

using namespace engine;
using Assets::Scripts::Controllers::UI::MainMenuController;

RIDGEFIRE_COMPONENT(CardController, RF_FIELD(bulletType), RF_FIELD(cardLock), RF_FIELD(cardUnlock),
                    RF_FIELD(buyButton), RF_FIELD(priceText), RF_FIELD(countText),
                    RF_FIELD(levelRequiredText));

void CardController::Awake() {
    const Scene& scene = gameObject().GetScene();
    _gameManager = scene.FindObjectOfType<Assets::Scripts::Global::GameManager>();
    _mainMenuController = scene.FindObjectOfType<MainMenuController>(true);
    if (Transform* row = transform().Parent()) {
        // The hint moves from card to card: every card of the row can end it.
        _handTutorial = row->gameObject().GetComponentInChildren<HandTutorial>(true);
        // The search starts at the parent, so the list takes in this card as well as its siblings,
        // and RefreshAll needs no separate call for itself.
        for (CardController* card : row->gameObject().GetComponentsInChildren<CardController>()) {
            _cardControllers.emplace_back(card);
        }
    }
    for (UpgradeItemController* item : scene.FindObjectsOfType<UpgradeItemController>(true)) {
        _upgradeItems.emplace_back(item);
    }
}

// Relies on Awake having found the game manager and the hint.
void CardController::Start() {
    if (Button* button = buyButton.Get()) button->onClick.AddListener([this] { OnBuy(); });
    if (auto* manager = _gameManager.Get()) {
        for (Bullet& bullet : manager->GetDataLevel().bullets) {
            if (bullet.type == bulletType) {
                // Keeps a pointer to the level's own element, not a copy, so a purchase changes
                // the record the level uses. The bullets container must stay in place as long as
                // the card uses this pointer.
                _currentBullet = &bullet;
                break;
            }
        }
    }
    if (!_currentBullet) return;  // every level lists all four kinds
    if (Text* label = levelRequiredText.Get()) {
        label->SetText("UNLOCK AT LEVEL " + std::to_string(_currentBullet->levelRequired));
    }
    if (Text* label = priceText.Get()) label->SetText(std::to_string(_currentBullet->price));
    RefreshUI();
    // Once a shell has been bought in an earlier session or on another card, the hint has done its
    // job and is removed at start.
    if (TutorialDatabase::HasPurchasedMissile()) {
        if (HandTutorial* hand = _handTutorial.Get()) Destroy(&hand->gameObject());
    }
}

void CardController::RefreshUI() {
    if (!_currentBullet) return;
    if (Text* label = countText.Get())
        label->SetText("x" + std::to_string(_currentBullet->bulletsCount));
    if (Button* button = buyButton.Get()) {
        // A balance equal to the price is enough. OnBuy relies on this state, so the cards need a
        // refresh whenever the money changes.
        button->interactable = MoneyDatabase::GetMoney() >= _currentBullet->price;
    }
    // The required level itself unlocks the card: with levelRequired 5, level 4 locks it and level
    // 5 opens it.
    if (LevelDatabase::GetCurrentLevel() < _currentBullet->levelRequired) {
        Lock();
    } else {
        Unlock();
    }
}

// One purchase can make sibling cards unaffordable, so the whole row is redrawn. Each reference is
// tested because a card may be gone by then.
void CardController::RefreshAll() {
    for (const Ref<CardController>& card : _cardControllers) {
        if (CardController* each = card.Get()) each->RefreshUI();
    }
}

void CardController::Lock() {
    _isLock = true;
    if (GameObject* locked = cardLock.Get()) locked->SetActive(true);
    if (GameObject* unlocked = cardUnlock.Get()) unlocked->SetActive(false);
    // The button is hidden as well as the unlocked view, so a locked card offers no purchase even
    // when the player has the money.
    if (Button* button = buyButton.Get()) button->gameObject().SetActive(false);
}

void CardController::Unlock() {
    _isLock = false;
    if (GameObject* unlocked = cardUnlock.Get()) unlocked->SetActive(true);
    if (GameObject* locked = cardLock.Get()) locked->SetActive(false);
    if (Button* button = buyButton.Get()) button->gameObject().SetActive(true);
}

void CardController::OnBuy() {
    if (!_currentBullet) return;
    // The flag, the money and the shell count are one save: all or nothing.
    PrefsTransaction purchase;
    // Only the first purchase sets the flag and ends the hint; it is written through the same
    // transaction as the payment.
    if (!TutorialDatabase::HasPurchasedMissile()) {
        TutorialDatabase::OnPurchasedMissile(purchase);
        if (HandTutorial* hand = _handTutorial.Get()) Destroy(&hand->gameObject());
    }
    // The price is added as a negative amount: 500 with a price of 120 leaves 380.
    MoneyDatabase::SetMoney(purchase,
                            MoneyDatabase::Add(MoneyDatabase::GetMoney(), -_currentBullet->price));
    _currentBullet->AddBullet(purchase);  // the level's record and the store together
    // The refreshes below read the balance back through MoneyDatabase, so they follow the commit.
    purchase.Commit();
    if (MainMenuController* menu = _mainMenuController.Get()) menu->RefreshMoney();
    // Everything the player can no longer afford stops being clickable or turns grey.
    RefreshAll();
    for (const Ref<UpgradeItemController>& item : _upgradeItems) {
        if (UpgradeItemController* each = item.Get()) each->RefreshDatas();
    }
}
