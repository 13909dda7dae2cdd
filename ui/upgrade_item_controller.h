#pragma once
// An upgrade item of the main menu's shop: "LVL {0}" and the price of the next
// level (13 × level + 37), greyed out while the player cannot pay. The button
// stays clickable; a click the money does not cover is refused.

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "weapons/upgrade_type.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CardController;
class UpgradeItemsController;

class UpgradeItemController : public engine::Component {
public:
    /// The upgrade of this item.
    UpgradeType type = UpgradeType::SPEED;
    /// "LVL {0}".
    engine::Ref<engine::Text> levelText;
    /// "{0}" with the price of the next level.
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> priceImage;
    engine::Ref<engine::Image> titleImage;
    engine::Ref<engine::Image> titleImageFixed;
    /// Payable.
    engine::Color _enableColor = engine::Colors::FromBytes(80, 160, 230, 255);
    /// Not payable.
    engine::Color _disableColor = engine::Colors::FromBytes(150, 150, 150, 255);

    /// Finds the button below, the upgrade row above and a card of the shell row.
    void Awake() override;
    /// Binds the button and reads the level, price and money.
    void Start() override;

    // [SECTION] Display
    /// Money, level and price from the store; grey when the price is not covered.
    void RefreshDatas();
    void SetState(bool isEnable);
    void Enable();
    void Disable();
    bool CanUpgrade() const { return _canUpgrade; }

    // [SECTION] Purchase
    /// Buys one level when payable; both shop rows re-read the money.
    void OnClick();

    /// The upgrade's level as last read or bought.
    int32_t currentLevel = 1;
    /// Price of the next level.
    int32_t currentPrice = 0;
    /// The money as last read, or as stored by this item's last purchase.
    int32_t currentMoney = 0;

private:
    void SetColor(const engine::Color& color);

    engine::Ref<engine::Button> _button;  // the first active button below
    bool _canUpgrade = false;
    engine::Ref<UpgradeItemsController> _upgradeItemsController;
    engine::Ref<CardController> _cardController;  // any card: it refreshes its whole row
};
