/*
 * Builds the reduced level scene and keeps pointers to its parts in the fixture's LevelScene.
 * Build creates everything inside one build scope, closes the scope and then steps a single frame,
 * so a test starts with objects that are already running. Construction and destruction both reset
 * the static game state and level data.
 */
#include "tests/core/level_scene.h"

#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_handlers.h"
#include "platform/scene.h"
#include "ui/in_game_controller.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"
#include "ui/win_controller.h"

namespace coretest {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;
namespace Screens = Assets::Scripts::Controllers::UI;

namespace {

// Hands back the controller and, through `content`, its child object. The content root is assigned
// while the caller's build scope is still open, before the controller can need it.
template <class Screen>
Screen* AddScreen(Scene& scene, const char* name, GameObject*& content) {
    GameObject& object = scene.CreateObject(name);
    auto* screen = object.AddComponent<Screen>();
    content = &scene.CreateObject("Content", &object.transform());
    screen->content = content;
    return screen;
}

}  // namespace

LevelSceneTest::LevelSceneTest() {
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    DataState::GameState = GameState::MAIN_MENU;
}

LevelSceneTest::~LevelSceneTest() {
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    DataState::GameState = GameState::MAIN_MENU;
}

LevelScene& LevelSceneTest::Build(const std::function<void(engine::Scene&)>& more) {
    engine::Scene& scene = Scene();
    {
        engine::Scene::BuildScope building(scene);
        _level.gameManager =
            scene.CreateObject("GameManager").AddComponent<Assets::Scripts::Global::GameManager>();
        _level.mainMenu =
            AddScreen<Screens::MainMenuController>(scene, "MainMenu", _level.mainMenuContent);
        _level.inGame = AddScreen<Screens::InGameController>(scene, "InGame", _level.inGameContent);
        _level.win = AddScreen<Screens::WinController>(scene, "Win", _level.winContent);
        _level.lose = AddScreen<Screens::LoseController>(scene, "Lose", _level.loseContent);
        if (more) more(scene);
    }
    // The scope has to be closed by now, hence the inner braces: the frame must run on the
    // finished scene.
    StepFrames(1);
    return _level;
}

}  // namespace coretest
