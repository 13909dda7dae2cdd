#pragma once
// The main menu: the first screen of every level scene, shown while the game
// state is MAIN_MENU. It shows the mission number, the money, the level strip,
// the shop (shell cards and upgrades), the settings button and Play. Its
// elements slide in once when the scene starts; Play slides them out and then
// starts the game through the in-game display.

#include <functional>

#include "platform/ref.h"
#include "ui/menu_controller.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PlayerController;

namespace Assets::Scripts::Settings {
class SettingsMenu;
}  // namespace Assets::Scripts::Settings

namespace Assets::Scripts::Controllers::UI {

class InGameController;

class MainMenuController : public MenuController {
public:
    /// Full-screen backdrop; only its alpha is animated.
    engine::Ref<engine::Image> background;
    /// "MISSION {0}".
    engine::Ref<engine::Text> levelText;
    /// "{0}" with the money; its parent is the money display, hidden on level 1.
    engine::Ref<engine::Text> moneyText;
    /// The Play button (its object carries the Button).
    engine::Ref<engine::RectTransform> playButton;
    engine::Ref<engine::RectTransform> levelContainer;
    engine::Ref<engine::RectTransform> moneyContainer;
    /// Shop element at the right edge.
    engine::Ref<engine::RectTransform> shopContainer;
    engine::Ref<engine::RectTransform> upgradeItemsContainer;
    /// Holds the level strip (the LevelsIndicatorController).
    engine::Ref<engine::RectTransform> levelsIndicatorController;
    engine::Ref<engine::RectTransform> cardsContainer;

    /// Finds the settings menu below (binding its button), the in-game display
    /// and the player controller. Replaces the base creation step.
    void Awake() override;
    /// Mission label, cards on level 3 and later, money, Play's action.
    void Start() override;

    // [SECTION] Screen contract
    /// Slide-out (1 s), then the base Hide.
    void Hide(std::function<void()> onHide) override;
    /// The first call slides the menu in; every later call does nothing.
    void Show(bool isAnimate) override;

    // [SECTION] Actions
    /// Play: slide out, then start the game.
    void OnPlay();
    /// For binding in content; the settings button is already bound at creation.
    void OnSettings();
    /// The money label, and the money display hidden on level 1. Called by the
    /// shop after every purchase.
    void RefreshMoney();
    void ShowCards();
    void HideCards();

private:
    engine::Ref<PlayerController> _playerController;        // found at creation; not used further
    engine::Ref<engine::RectTransform> _settingsContainer;  // the settings menu's element
    engine::Ref<Settings::SettingsMenu> _settingsMenu;
    engine::Ref<InGameController> _inGameController;
    bool _isShow = false;  // set by the first Show, never cleared
};

}  // namespace Assets::Scripts::Controllers::UI
