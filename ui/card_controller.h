#pragma once
// A shell card of the main menu's shop: locked until the level that unlocks
// its kind, then showing the price, the number owned and a buy button that
// adds one shell for its price (not clickable while the money does not
// suffice). The first card purchase ever, on whichever card, removes the hand
// hint for good.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "weapons/bullet_type.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

namespace Assets::Scripts::Controllers::UI {
class MainMenuController;
}  // namespace Assets::Scripts::Controllers::UI

class Bullet;
class HandTutorial;
class UpgradeItemController;

class CardController : public engine::Component {
public:
    /// The shell kind of this card.
    BulletType bulletType = BulletType::SALVE;
    /// Shown while locked.
    engine::Ref<engine::GameObject> cardLock;
    /// Shown while unlocked.
    engine::Ref<engine::GameObject> cardUnlock;
    /// Hidden while locked, not clickable while the money does not suffice.
    engine::Ref<engine::Button> buyButton;
    /// "{0}" with the price.
    engine::Ref<engine::Text> priceText;
    /// "x{0}" with the number owned.
    engine::Ref<engine::Text> countText;
    /// "UNLOCK AT LEVEL {0}".
    engine::Ref<engine::Text> levelRequiredText;

    /// Finds the game manager, the main menu, the hand hint of the row, the card row
    /// (the active cards under this card's parent) and the upgrade items.
    void Awake() override;
    /// Binds the buy button, takes the level's record of the kind, sets the
    /// texts, and removes the hand hint once a shell was ever bought.
    void Start() override;

    // [SECTION] Display
    /// Count, clickable flag and lock state from the stored money and level.
    void RefreshUI();
    /// RefreshUI on every card of the row.
    void RefreshAll();
    void Lock();
    void Unlock();
    bool IsLock() const { return _isLock; }

    // [SECTION] Purchase
    /// The buy button: one shell for its price; every card and upgrade item re-reads the money.
    void OnBuy();

private:
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    std::vector<engine::Ref<CardController>> _cardControllers;  // the row, this card included
    engine::Ref<HandTutorial> _handTutorial;                    // may be empty
    engine::Ref<Assets::Scripts::Controllers::UI::MainMenuController> _mainMenuController;
    std::vector<engine::Ref<UpgradeItemController>> _upgradeItems;  // re-read after a purchase
    Bullet* _currentBullet = nullptr;  // the level's live record (lives as long as the level data)
    bool _isLock = false;
};
