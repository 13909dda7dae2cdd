#pragma once
// The in-game display, the screen of IN_GAME: mission label, firing-spot strip,
// remaining-targets counter, health bar, an optional warning message, the
// settings button and the fire button. StartGame (from the main menu's Play)
// starts play: through the truck on ordinary levels, through a camera move and
// the drone on bonus levels.

#include <functional>
#include <string>

#include "platform/ref.h"
#include "ui/menu_controller.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global
namespace Assets::Scripts::Settings {
class SettingsMenu;
}  // namespace Assets::Scripts::Settings

class FireButtonController;
class PlayerController;
class TutorialController;

namespace Assets::Scripts::Controllers::UI {

class InGameController : public MenuController {
public:
    /// "MISSION {0}".
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::RectTransform> levelContainer;
    /// The warning box (a text label below carries the message); may be empty.
    engine::Ref<engine::RectTransform> messageDisclaimer;
    /// Holds the remaining-targets counter.
    engine::Ref<engine::RectTransform> remainingKills;
    /// Holds the firing-spot strip.
    engine::Ref<engine::RectTransform> stepIndicatorContainer;
    /// The fire button; the gun and the fever gauge reach it through here.
    engine::Ref<FireButtonController> fireButtonController;

    /// Finds the game manager, the player controller, the settings menu below
    /// (binding its button) and the tutorial on this object. Replaces the base step.
    void Awake() override;
    /// The mission label.
    void Start() override;

    // [SECTION] Screen contract
    /// Slide-out, then the base Hide. Nothing in the game calls it.
    void Hide(std::function<void()> onHide) override;
    /// Not guarded: shows the content and slides the top elements to their
    /// places on every call (from wherever they are).
    void Show(bool isAnimate) override;

    // [SECTION] Play
    /// Starts play (the main menu's Play, after its slide-out).
    void StartGame();
    /// Grows the warning box in with `text`; a non-zero `duration` hides it
    /// again that many seconds after it has grown in.
    void DisplayWarningMessage(const std::string& text, float duration);
    /// Shrinks the warning box away after `delay` seconds.
    void HideWarningMessage(float delay);
    /// For binding in content; the settings button is already bound at creation.
    void OnSettings();

private:
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<engine::RectTransform> _settingsContainer;  // the settings menu's element
    engine::Ref<Settings::SettingsMenu> _settingsMenu;
    engine::Ref<TutorialController> _tutorialController;  // on this object
};

}  // namespace Assets::Scripts::Controllers::UI
