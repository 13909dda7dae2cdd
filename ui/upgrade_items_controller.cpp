/*
 * Keeps the upgrade items, the gun's values and the displayed money in line with the store after a
 * purchase. Awake collects the collaborators once, and RefreshAllDatas then pushes the stored
 * state out to those that still exist. An item commits its purchase before calling it, so the
 * values read here already include the new level.
 */
#include "ui/upgrade_items_controller.h"

#include "core/data_level.h"
#include "core/game_manager.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "ui/main_menu_controller.h"
#include "ui/upgrade_item_controller.h"
#include "weapons/charateristics_controller.h"
#include "weapons/upgrade_type_helper.h"

using namespace engine;
using Assets::Scripts::Controllers::UI::MainMenuController;

RIDGEFIRE_COMPONENT(UpgradeItemsController);

void UpgradeItemsController::Awake() {
    const Scene& scene = gameObject().GetScene();
    _charateristicsController = scene.FindObjectOfType<CharateristicsController>();
    _gameManager = scene.FindObjectOfType<Assets::Scripts::Global::GameManager>();
    // Gathered once, so an item added below later is not refreshed.
    for (UpgradeItemController* item : GetComponentsInChildren<UpgradeItemController>(true)) {
        _upgradeItems.emplace_back(item);
    }
    _mainMenuController = GetComponentInParent<MainMenuController>(true);
}

void UpgradeItemsController::RefreshAllDatas() {
    for (const Ref<UpgradeItemController>& item : _upgradeItems) {
        if (UpgradeItemController* each = item.Get()) each->RefreshDatas();
    }
    auto* manager = _gameManager.Get();
    // Without a game manager the level counts as an ordinary one and the characteristics are
    // updated.
    const bool isBonusLevel = manager && manager->GetDataLevel().isBonusLevel;
    if (CharateristicsController* characteristics = _charateristicsController.Get();
        characteristics && !isBonusLevel) {
        characteristics->speed = UpgradeTypeHelper::GetValueByType(UpgradeType::SPEED);
        characteristics->reloadTime = UpgradeTypeHelper::GetValueByType(UpgradeType::RELOAD_TIME);
        characteristics->damage = UpgradeTypeHelper::GetValueByType(UpgradeType::DAMAGE);
    }
    if (MainMenuController* menu = _mainMenuController.Get()) menu->RefreshMoney();
}
