#pragma once
// The level scene's manager: finds the four screens, applies the world
// gravity, shows every frame the one screen that belongs to the game state
// (hiding the others), runs the win and lose sequences and keeps the level's
// data for every component of the scene. Exactly one per level scene.

#include <functional>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace Assets::Scripts::Models {
class DataLevel;
}  // namespace Assets::Scripts::Models

namespace Assets::Scripts::Controllers::UI {
class MenuController;
class WinController;
class LoseController;
class MainMenuController;
class InGameController;
}  // namespace Assets::Scripts::Controllers::UI

class FireButtonController;

namespace Assets::Scripts::Global {

class GameManager : public engine::Component {
public:
    /// Finds the screens (one of each in the scene) and sets the world gravity.
    void Awake() override;
    /// Lists the screens: main menu, in-game display, lose screen, win screen.
    void Start() override;
    /// Shows the screen of the current state, or hides them all.
    void Update() override;

    // [SECTION] Screens
    /// Activates the menu's own object, calls Show(true) on it and hides the
    /// content of every other listed menu.
    void DisplayMenu(Controllers::UI::MenuController& activeMenu);
    /// Hides the content of every listed menu; their own objects stay active.
    void HideAllMenu();
    /// The scene's in-game display (the fire button is its `fireButtonController`), or null.
    Controllers::UI::InGameController* GetInGameController() const;
    /// The in-game display's fire button, or null.
    FireButtonController* GetFireButtonController() const;

    // [SECTION] Level end: neither sequence tests or cancels anything, so
    // every call starts one more delayed screen.
    /// IS_WINNING, a success pulse, and the win screen `duration` seconds later.
    void Win(float duration);
    /// IS_LOSING, a failure pulse, and the lose screen 1 s later.
    void Lose();
    /// Runs `action` after `duration` seconds of game time, for as long as the scene lives.
    void DelayTask(float duration, std::function<void()> action);

    // [SECTION] Level data
    /// The level's data, fetched on the first call and kept for the scene's life.
    Models::DataLevel& GetDataLevel();

private:
    engine::Routine RunDelayed(float duration, std::function<void()> action);

    engine::Ref<Controllers::UI::WinController> _winController;
    engine::Ref<Controllers::UI::LoseController> _loseController;
    engine::Ref<Controllers::UI::MainMenuController> _mainMenuController;
    engine::Ref<Controllers::UI::InGameController> _inGameController;
    std::shared_ptr<Models::DataLevel> _dataLevel;  // empty until first asked
    std::vector<engine::Ref<Controllers::UI::MenuController>> _menuControllers;
};

}  // namespace Assets::Scripts::Global
