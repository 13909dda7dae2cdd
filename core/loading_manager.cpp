/*
 * Carries the player from the loading scene into the current level and back. Awake starts the
 * services, Start resets the game state and begins the background load, and a routine then moves
 * the bar and the text each frame until the load ends or fails. GoToLoadingMenu is the way back
 * and clears the cached level data first.
 */
#include "core/loading_manager.h"

#include <algorithm>
#include <memory>

#include "core/constants.h"
#include "core/data_state.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "core/number_format.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/ads_service.h"
#include "services/notification_service.h"

namespace Assets::Scripts::Global {

RIDGEFIRE_COMPONENT(LoadingManager, RF_FIELD(slider), RF_FIELD(percentage));

namespace {

// The scene manager reports 0.9 once the scene is read; the bar shows that as full.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

void LoadingManager::Awake() {
    Instance = this;
    Ads::AdsService::Initialize({});
    Notifications::NotificationService::Initialize();
}

void LoadingManager::Start() {
    DataState::GameState = Models::Enums::GameState::MAIN_MENU;
    if (Constants::IS_PROMOTIONAL_VIDEO) {
        engine::SceneManager::LoadScene("MainSceneLevelVideo");
        return;
    }
    StartRoutine(LoadAsync());
}

void LoadingManager::GoToLoadingMenu() {
    // Must precede the next level's first data request, or that level would receive the old
    // record.
    Utils::LevelHandlers::ResetInstance();
    engine::Physics::SetGravity(Constants::GRAVITY);
    engine::SceneManager::LoadScene("Loading");
}

engine::Routine LoadingManager::LoadAsync() {
    // The level is read once, before the first wait, so a later change to the stored number does
    // not affect this load.
    const int32_t sceneNumber =
        GetLevelSceneNumber(LevelDatabase::GetCurrentLevel(), DataState::GetCurrentLoopLevel());
    const std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::LoadSceneAsync("Level" + std::to_string(sceneNumber));
    // A scene that cannot be read was logged by the scene manager; the bar stays where it is.
    while (!operation->isDone() && !operation->failed()) {
        ShowProgress(operation->progress());
        co_await engine::NextFrame();
    }
}

int32_t LoadingManager::GetLevelSceneNumber(int32_t currentLevel, int32_t loopLevel) {
    // Stored level 21 folds to 1 and gets scene 21, as does 41; stored level 1 itself keeps scene
    // 1.
    if (loopLevel == 1 && currentLevel != 1) return 21;
    if (loopLevel == 2 && currentLevel != 2) return 22;
    return loopLevel;
}

float LoadingManager::GetDisplayedProgress(float rawProgress) {
    // A raw 0.45 gives 0.5; a raw 1.0 would give about 1.11 and is cut to 1.
    return std::clamp(rawProgress / kLoadedProgress, 0.0f, 1.0f);
}

std::string LoadingManager::GetPercentageText(float displayedProgress) {
    return Utils::FormatFloat(displayedProgress * 100.0f) + " %";
}

void LoadingManager::ShowProgress(float rawProgress) {
    const float progress = GetDisplayedProgress(rawProgress);
    // Bar and label are each optional; a missing one is skipped.
    if (engine::Slider* bar = slider.Get()) bar->SetValue(progress);
    if (engine::Text* label = percentage.Get()) label->SetText(GetPercentageText(progress));
}

}  // namespace Assets::Scripts::Global
