/*
 * Reads the vibration switch from SoundService and passes it on to Haptics and to the toggle's
 * icon. Awake binds the toggle's click to VibrateClicked, which ends in the same refresh that
 * Start runs. The component keeps no copy of the switch.
 */
#include "ui/settings_menu.h"

#include "core/sound_service.h"
#include "platform/audio/haptics.h"
#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

using namespace engine;
using Tarvello::Sound::SoundService;

namespace Assets::Scripts::Settings {

RIDGEFIRE_COMPONENT(SettingsMenu, RF_FIELD(vibrateButton));

void SettingsMenu::Awake() {
    if (GameObject* toggle = vibrateButton.Get()) {
        if (Button* button = toggle->GetComponent<Button>()) {
            button->onClick.AddListener([this] { VibrateClicked(); });
        }
    }
}

void SettingsMenu::Start() {
    RefreshVibrate();
}

void SettingsMenu::ToggleMenu() {
    if (GameObject* toggle = vibrateButton.Get()) toggle->SetActive(!toggle->ActiveSelf());
}

void SettingsMenu::VibrateClicked() {
    // The flip comes first, because RefreshVibrate reads the switch back and would otherwise show
    // the old state.
    SoundService::EnableOrDisableVibrate();
    RefreshVibrate();
}

void SettingsMenu::SoundClicked() {}

void SettingsMenu::RefreshVibrate() {
    const bool isOn = SoundService::GetStateVibrate();
    // Set before the toggle is looked up, so haptics follow the switch even when `vibrateButton`
    // is empty.
    Haptics::SetEnabled(isOn);
    const SpritePtr icon =
        Resources::Load<Sprite>(isOn ? "Images/icon-vibrate-on" : "Images/icon-vibrate-off");
    if (GameObject* toggle = vibrateButton.Get()) {
        if (Image* image = toggle->GetComponent<Image>()) image->SetSprite(icon);
    }
}

}  // namespace Assets::Scripts::Settings
