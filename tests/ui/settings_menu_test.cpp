/*
 * Checks that the vibration toggle in the main menu keeps three things in step: the stored
 * setting, the haptics switch and the icon. Each test starts from a freshly built menu, where the
 * toggle object is hidden until the settings button is clicked.
 */
#include "ui/settings_menu.h"

#include <gtest/gtest.h>

#include "core/sound_service.h"
#include "platform/audio/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/ui/screens_test.h"

namespace {

using namespace engine;
using Assets::Scripts::Settings::SettingsMenu;
using Tarvello::Sound::SoundService;

class SettingsTest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        SetLevel(5);
        Build({"Prefabs/UI/MainMenu"});
        _settings = Scene().FindObjectOfType<SettingsMenu>(true);
    }
    // The switch belongs to Haptics and not to the scene, so a test that stopped halfway would
    // leave it off for the next one.
    void TearDown() override { Haptics::SetEnabled(true); }
    GameObject& Toggle() { return *_settings->vibrateButton.Get(); }
    std::string Icon() { return Toggle().GetComponent<Image>()->sprite->name; }

    SettingsMenu* _settings = nullptr;
};

TEST_F(SettingsTest, TheToggleFollowsAndFlipsTheVibrationSwitch) {
    EXPECT_TRUE(SoundService::GetStateVibrate());
    EXPECT_TRUE(Haptics::IsEnabled());
    EXPECT_EQ(Icon(), "Images/icon-vibrate-on");

    Toggle().GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(SoundService::GetStateVibrate());
    EXPECT_FALSE(Haptics::IsEnabled());
    EXPECT_EQ(Icon(), "Images/icon-vibrate-off");

    // Flips back by calling the handler directly, where the first flip went through the button's
    // click event.
    _settings->VibrateClicked();
    EXPECT_TRUE(SoundService::GetStateVibrate());
    EXPECT_EQ(Icon(), "Images/icon-vibrate-on");
}

TEST_F(SettingsTest, TheSettingsButtonShowsThenHidesTheToggle) {
    Button& settings = *_settings->GetComponent<Button>();
    // The clicks below prove something only if the toggle starts hidden.
    ASSERT_FALSE(Toggle().ActiveSelf());
    settings.onClick.Invoke();
    EXPECT_TRUE(Toggle().ActiveSelf());
    settings.onClick.Invoke();
    EXPECT_FALSE(Toggle().ActiveSelf());
}

}  // namespace
