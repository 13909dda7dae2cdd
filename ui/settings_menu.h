#pragma once
// The settings button of the main menu and the in-game display: pressing it
// shows or hides the vibration toggle, whose icon follows the stored
// vibration switch (which it also hands to the haptics).

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Assets::Scripts::Settings {

class SettingsMenu : public engine::Component {
public:
    /// The vibration toggle: an object with a Button and an Image.
    engine::Ref<engine::GameObject> vibrateButton;

    /// Binds the toggle's click.
    void Awake() override;
    /// Icon and haptics from the stored switch.
    void Start() override;

    /// Shows the toggle when hidden, hides it when shown.
    void ToggleMenu();
    /// Flips the vibration switch and refreshes (what the toggle's click does).
    void VibrateClicked();
    /// Does nothing.
    void SoundClicked();
    /// The icon of the current switch, and the haptics on or off with it.
    void RefreshVibrate();
};

}  // namespace Assets::Scripts::Settings
