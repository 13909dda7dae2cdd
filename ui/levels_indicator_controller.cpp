/*
 * Fills the level strip: Awake collects the markers, and Start passes the game manager's level to
 * RefreshUI, which works out their numbers and colours.
 */
#include "ui/levels_indicator_controller.h"

#include "core/data_level.h"
#include "core/game_manager.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "ui/level_ui_data.h"

RIDGEFIRE_COMPONENT(LevelsIndicatorController);

namespace {
constexpr int32_t kBlockSize = 5;
}  // namespace

void LevelsIndicatorController::Awake() {
    _gameManager = gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
    for (LevelUIData* marker : GetComponentsInChildren<LevelUIData>(true)) {
        _levelUIDatas.emplace_back(marker);
    }
}

void LevelsIndicatorController::Start() {
    if (auto* manager = _gameManager.Get()) RefreshUI(manager->GetDataLevel().numLevel);
}

void LevelsIndicatorController::RefreshUI(int32_t numLevel) {
    int32_t place = numLevel % kBlockSize;  // 1–5 in the block of five
    // A multiple of five closes its block: level 10 gets place 5, not 0.
    if (place == 0) place = kBlockSize;
    for (int32_t i = 0; i < kBlockSize && i < int32_t(_levelUIDatas.size()); ++i) {
        if (LevelUIData* marker = _levelUIDatas[size_t(i)].Get()) {
            // For level 7 the place is 2, so the numbers run from 6 to 10, with 6 and 7 reached.
            marker->RefreshUI(numLevel - place + 1 + i, i < place);
        }
    }
}
