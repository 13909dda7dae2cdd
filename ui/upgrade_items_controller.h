#pragma once
// The shop's upgrade row: after a purchase it refreshes every item, hands the
// new values to the gun's characteristics (not on bonus levels) and the money
// to the main menu.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace Assets::Scripts::Controllers::UI {
class MainMenuController;
}  // namespace Assets::Scripts::Controllers::UI
namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class CharateristicsController;
class UpgradeItemController;

class UpgradeItemsController : public engine::Component {
public:
    /// Finds the characteristics and the game manager in the scene, the items
    /// below (inactive ones too) and the main menu above.
    void Awake() override;

    /// Every item re-reads the store; the characteristics take the new values
    /// unless the level is a bonus level; the main menu shows the money.
    void RefreshAllDatas();

    const std::vector<engine::Ref<UpgradeItemController>>& GetUpgradeItems() const {
        return _upgradeItems;
    }

private:
    std::vector<engine::Ref<UpgradeItemController>> _upgradeItems;  // hierarchy order
    engine::Ref<CharateristicsController> _charateristicsController;
    engine::Ref<Assets::Scripts::Controllers::UI::MainMenuController> _mainMenuController;
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
};
