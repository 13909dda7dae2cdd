/*
 * Replaces the authored speed, reload time and damage once, as the component wakes, with the
 * values UpgradeTypeHelper gives, except on bonus levels.
 */
#include "weapons/charateristics_controller.h"

#include "core/data_level.h"
#include "core/game_manager.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "weapons/upgrade_type_helper.h"

RIDGEFIRE_COMPONENT(CharateristicsController, RF_FIELD(speed), RF_FIELD(reloadTime),
                    RF_FIELD(damage));

void CharateristicsController::Awake() {
    auto* gameManager =
        gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
    // The drone of bonus levels keeps the values authored for it.
    if (gameManager && gameManager->GetDataLevel().isBonusLevel) return;
    // Reached also when the scene has no game manager: only a level known to be a bonus level
    // keeps the authored values.
    speed = UpgradeTypeHelper::GetValueByType(UpgradeType::SPEED);
    reloadTime = UpgradeTypeHelper::GetValueByType(UpgradeType::RELOAD_TIME);
    damage = UpgradeTypeHelper::GetValueByType(UpgradeType::DAMAGE);
}
