/*
 * Shows one upgrade with its level and price, and sells the next level on a click. RefreshDatas
 * copies money, level and price from the store into the fields and sets the paying state, which
 * OnClick then relies on. A purchase writes the store first and then has the row and the cards
 * refresh, which brings this item's own fields up to date as well.
 */
#include "ui/upgrade_item_controller.h"

#include <string>

#include "core/money_database.h"
#include "platform/prefs/player_prefs.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/card_controller.h"
#include "ui/upgrade_items_controller.h"
#include "weapons/upgrade_type_helper.h"

using namespace engine;

RIDGEFIRE_COMPONENT(UpgradeItemController, RF_FIELD(type), RF_FIELD(levelText), RF_FIELD(priceText),
                    RF_FIELD(priceImage), RF_FIELD(titleImage), RF_FIELD(titleImageFixed),
                    RF_FIELD(_enableColor), RF_FIELD(_disableColor));

void UpgradeItemController::Awake() {
    _button = GetComponentInChildren<Button>();
    _upgradeItemsController = GetComponentInParent<UpgradeItemsController>(true);
    _cardController = gameObject().GetScene().FindObjectOfType<CardController>(true);
}

void UpgradeItemController::Start() {
    if (Button* button = _button.Get()) button->onClick.AddListener([this] { OnClick(); });
    RefreshDatas();
}

void UpgradeItemController::RefreshDatas() {
    currentMoney = MoneyDatabase::GetMoney();
    currentLevel = UpgradeTypeHelper::GetLevelByType(type);
    currentPrice = UpgradeTypeHelper::GetPriceByLevel(currentLevel);
    if (Text* label = levelText.Get()) label->SetText("LVL " + std::to_string(currentLevel));
    if (Text* label = priceText.Get()) label->SetText(std::to_string(currentPrice));
    // Money equal to the price is enough: 63 against 63 enables the item, 62 does not.
    SetState(currentMoney >= currentPrice);
}

void UpgradeItemController::SetState(bool isEnable) {
    if (isEnable) {
        Enable();
    } else {
        Disable();
    }
}

void UpgradeItemController::Enable() {
    SetColor(_enableColor);
    _canUpgrade = true;
}

void UpgradeItemController::Disable() {
    SetColor(_disableColor);
    _canUpgrade = false;
}

void UpgradeItemController::SetColor(const Color& color) {
    if (Image* image = priceImage.Get()) image->color = color;
    if (Text* label = levelText.Get()) label->color = color;
    if (Image* image = titleImage.Get()) image->color = color;
    if (Image* image = titleImageFixed.Get()) image->color = color;
}

void UpgradeItemController::OnClick() {
    // The button stays clickable while grey: the refusal is here.
    if (!_canUpgrade) return;
    currentLevel += 1;
    // The balance is read afresh, while the price is still the one shown for the level before the
    // increment: 100 in store and a price of 63 leave 37.
    currentMoney = MoneyDatabase::Add(MoneyDatabase::GetMoney(), -currentPrice);
    PrefsTransaction upgrade;  // the money and the level: one save
    MoneyDatabase::SetMoney(upgrade, currentMoney);
    UpgradeTypeHelper::SetLevelByType(upgrade, type, currentLevel);
    upgrade.Commit();
    // This must follow the commit, since each item re-reads the store; here currentPrice and
    // _canUpgrade get their values for the next click.
    if (UpgradeItemsController* row = _upgradeItemsController.Get()) row->RefreshAllDatas();
    if (CardController* card = _cardController.Get()) card->RefreshAll();
}
