/*
 * Drives the screens of a level from the shared game state, which is polled every frame, so other
 * code changes the screen just by assigning the state. Awake finds the screens, Start puts them in
 * one list, and Update shows one and hides the content of the rest. Win and Lose set an in-between
 * state at once and leave the end screen to a delayed routine. The level data is fetched only when
 * first asked for.
 */
#include "core/game_manager.h"

#include "core/constants.h"
#include "core/data_state.h"
#include "core/level_handlers.h"
#include "platform/audio/haptics.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "ui/in_game_controller.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"
#include "ui/win_controller.h"
#include "weapons/fire_button_controller.h"

namespace Assets::Scripts::Global {

RIDGEFIRE_COMPONENT(GameManager);

using Controllers::UI::InGameController;
using Controllers::UI::LoseController;
using Controllers::UI::MainMenuController;
using Controllers::UI::MenuController;
using Controllers::UI::WinController;
using Models::Enums::GameState;

void GameManager::Awake() {
    engine::Scene& scene = gameObject().GetScene();
    _winController = scene.FindObjectOfType<WinController>();
    _loseController = scene.FindObjectOfType<LoseController>();
    _mainMenuController = scene.FindObjectOfType<MainMenuController>();
    _inGameController = scene.FindObjectOfType<InGameController>();
    engine::Physics::SetGravity(Constants::GRAVITY);
}

// Depends on Awake having filled the references. A screen the scene lacks goes in as an empty
// entry, which the loops over the list skip.
void GameManager::Start() {
    _menuControllers.push_back(_mainMenuController.Get());
    _menuControllers.push_back(_inGameController.Get());
    _menuControllers.push_back(_loseController.Get());
    _menuControllers.push_back(_winController.Get());
}

void GameManager::Update() {
    MenuController* active = nullptr;
    switch (DataState::GameState) {
        case GameState::MAIN_MENU:
            active = _mainMenuController.Get();
            break;
        case GameState::IN_GAME:
            active = _inGameController.Get();
            break;
        case GameState::WIN:
            active = _winController.Get();
            break;
        case GameState::LOSE:
            active = _loseController.Get();
            break;
        // Covers the in-between states such as IS_WINNING, IS_LOSING and IS_CHANGING_SPOT, during
        // which no menu content shows.
        default:
            HideAllMenu();
            return;
    }
    // If the state's screen is missing, nothing is hidden either, and the previous content stays
    // as it was.
    if (active) DisplayMenu(*active);
}

// Runs every frame while the state lasts, so Show(true) is called repeatedly on the same menu and
// must tolerate that.
void GameManager::DisplayMenu(MenuController& activeMenu) {
    activeMenu.gameObject().SetActive(true);
    activeMenu.Show(true);
    for (const engine::Ref<MenuController>& menuRef : _menuControllers) {
        MenuController* menu = menuRef.Get();
        // Skipping the active menu keeps its content from being hidden right after Show.
        if (!menu || menu == &activeMenu) continue;
        if (engine::GameObject* content = menu->content.Get()) content->SetActive(false);
    }
}

void GameManager::HideAllMenu() {
    for (const engine::Ref<MenuController>& menuRef : _menuControllers) {
        MenuController* menu = menuRef.Get();
        if (!menu) continue;
        if (engine::GameObject* content = menu->content.Get()) content->SetActive(false);
    }
}

InGameController* GameManager::GetInGameController() const {
    return _inGameController.Get();
}

FireButtonController* GameManager::GetFireButtonController() const {
    const InGameController* inGame = _inGameController.Get();
    return inGame ? inGame->fireButtonController.Get() : nullptr;
}

void GameManager::Win(float duration) {
    DataState::GameState = GameState::IS_WINNING;
    engine::Haptics::Pulse(engine::HapticType::Success);
    // The action captures a copy of the reference and resolves it only when the delay ends, so a
    // screen destroyed meanwhile is skipped.
    engine::Ref<WinController> winController = _winController;
    DelayTask(duration, [winController] {
        if (WinController* screen = winController.Get()) screen->Win();
    });
}

void GameManager::Lose() {
    DataState::GameState = GameState::IS_LOSING;
    engine::Haptics::Pulse(engine::HapticType::Failure);
    engine::Ref<LoseController> loseController = _loseController;
    DelayTask(1.0f, [loseController] {
        if (LoseController* screen = loseController.Get()) screen->Lose();
    });
}

void GameManager::DelayTask(float duration, std::function<void()> action) {
    StartRoutine(RunDelayed(duration, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once DelayTask has returned.
engine::Routine GameManager::RunDelayed(float duration, std::function<void()> action) {
    co_await engine::Wait(duration);
    if (action) action();
}

Models::DataLevel& GameManager::GetDataLevel() {
    // Sharing ownership keeps the returned reference valid even after LevelHandlers has dropped
    // its own pointer.
    if (!_dataLevel) _dataLevel = Utils::LevelHandlers::GetDataLevel();
    return *_dataLevel;
}

}  // namespace Assets::Scripts::Global
