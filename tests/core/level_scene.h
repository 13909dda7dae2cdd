#pragma once
// A level scene reduced to its flow: the game manager and the four screens,
// each with its content root. Tests add what else they need inside Build's
// callback (it runs in the same build scope, so every Awake sees everything).

#include <functional>

#include "tests/support/engine_test.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

namespace Assets::Scripts::Controllers::UI {
class MainMenuController;
class InGameController;
class WinController;
class LoseController;
}  // namespace Assets::Scripts::Controllers::UI

namespace coretest {

struct LevelScene {
    Assets::Scripts::Global::GameManager* gameManager = nullptr;
    Assets::Scripts::Controllers::UI::MainMenuController* mainMenu = nullptr;
    Assets::Scripts::Controllers::UI::InGameController* inGame = nullptr;
    Assets::Scripts::Controllers::UI::WinController* win = nullptr;
    Assets::Scripts::Controllers::UI::LoseController* lose = nullptr;
    engine::GameObject* mainMenuContent = nullptr;
    engine::GameObject* inGameContent = nullptr;
    engine::GameObject* winContent = nullptr;
    engine::GameObject* loseContent = nullptr;
};

class LevelSceneTest : public testsupport::EngineTest {
protected:
    /// State MAIN_MENU, level data forgotten (both outlive scenes).
    LevelSceneTest();
    ~LevelSceneTest() override;

    /// Builds the scene, with `more` adding objects in the same build, and runs its first frame.
    LevelScene& Build(const std::function<void(engine::Scene&)>& more = {});
    LevelScene& Level() { return _level; }

private:
    LevelScene _level;
};

}  // namespace coretest
