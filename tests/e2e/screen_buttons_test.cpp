// No dead controls: on every screen a player meets (the main menu with its
// settings open, play, the lose screen with the advertisement over it, the
// win screen), every button a finger can reach is wired to an action, and
// nothing drawn as a coloured pill with a label (the look of the game's
// buttons) is left without a button. The main menu's SHOP tag brings the
// shop into focus.

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_database.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/screen_buttons.h"
#include "ui/house_ad_presenter.h"
#include "ui/settings_menu.h"
#include "ui/shop_focus.h"

namespace {

using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;
using engine::Button;
using engine::Vector2;

constexpr Vector2 kScreen{540.0f, 960.0f};

/// A screen as the player meets it: the game state, and whether the settings
/// or the advertisement are open over it.
std::string ScreenName(engine::Scene& scene) {
    std::string name;
    switch (DataState::GameState) {
        case GameState::MAIN_MENU: name = "main menu"; break;
        case GameState::IN_GAME: name = "play"; break;
        case GameState::WIN: name = "win screen"; break;
        case GameState::LOSE: name = "lose screen"; break;
        default: return "";
    }
    for (const auto* settings : scene.FindObjectsOfType<Assets::Scripts::Settings::SettingsMenu>())
        if (settings->vibrateButton && settings->vibrateButton->ActiveInHierarchy())
            name += " with the settings open";
    if (const auto* advert = scene.FindObjectOfType<HouseAdPresenter>(true))
        if (advert->panel && advert->panel->ActiveInHierarchy()) name += " under the advertisement";
    return name;
}

bool Saturated(const engine::Color& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.35f && c.a > 0.9f;
}

/// Every screen met, with the buttons a finger could reach there and the
/// button-like pills that are no button.
struct Survey {
    std::map<std::string, std::set<std::string>> reachable;  // screen → buttons
    std::set<std::string> unwired;                             // "screen: button"
    std::set<std::string> falseButtons;                        // "screen: pill"

    void Look(engine::Scene& scene) {
        const std::string screen = ScreenName(scene);
        if (screen.empty()) return;
        std::set<std::string>& seen = reachable[screen];
        for (Button* button : scene.FindObjectsOfType<Button>()) {
            if (!autoplay::ButtonTapPoint(scene, *button, kScreen)) continue;
            const std::string& name = button->gameObject().Name();
            seen.insert(name);
            if (button->onClick.ListenerCount() + button->onPress.ListenerCount() == 0)
                unwired.insert(screen + ": " + name);
        }
        for (engine::Image* image : scene.FindObjectsOfType<engine::Image>()) {
            const auto* rect = image->GetComponent<engine::RectTransform>();
            if (!rect || image->GetComponentInParent<Button>() || !Saturated(image->color)) continue;
            const float height = rect->Height();
            const auto* label = image->GetComponentInChildren<engine::Text>();
            if (image->cornerRadius >= 0.4f * height && height >= 90.0f && rect->Width() >= 1.5f * height &&
                label && !label->text.empty())
                falseButtons.insert(screen + ": " + image->gameObject().Name() + " \"" + label->text + "\"");
        }
    }
};

class ScreenButtonsTest : public testsupport::EngineTest {};

TEST_F(ScreenButtonsTest, EveryButtonOnEveryScreenIsWiredAndEveryPillIsAButton) {
    Survey survey;
    // Level 5: the shop's cards, a level that an idle player loses.
    LevelDatabase::SetCurrentLevel(5);
    {
        autoplay::AutoplayOptions options;
        options.idleFromSpot = 1;
        options.singleLevel = true;
        autoplay::Autoplay player(options);
        bool settingsOpened = false;
        e2e::PlayInProcess(Engine(), player, 150.0, [&] {
            survey.Look(Scene());
            // Once the menu has settled, open the settings for a look and close them.
            if (DataState::GameState != GameState::MAIN_MENU || settingsOpened) return;
            auto* settings = Scene().FindObjectOfType<Assets::Scripts::Settings::SettingsMenu>();
            if (settings && Engine().FixedStepCount() > 60) {
                settings->ToggleMenu();
                settingsOpened = true;
            }
        });
    }
    // Level 1 to its win screen; level 4 from the drone, whose gun has no shells to switch.
    for (const int level : {1, 4}) {
        LevelDatabase::SetCurrentLevel(level);
        autoplay::AutoplayOptions options;
        options.singleLevel = true;
        autoplay::Autoplay player(options);
        e2e::PlayInProcess(Engine(), player, 150.0, [&] { survey.Look(Scene()); });
        ASSERT_TRUE(player.Won()) << player.FailureReason();
    }

    for (const char* screen : {"main menu", "play", "lose screen", "win screen"})
        EXPECT_FALSE(survey.reachable[screen].empty()) << screen << " was not met";
    EXPECT_TRUE(survey.reachable["main menu"].count("ShopContainer"));
    EXPECT_TRUE(survey.reachable["main menu"].count("PlayButton"));
    std::string unwired, falseButtons;
    for (const std::string& line : survey.unwired) unwired += line + "\n";
    for (const std::string& line : survey.falseButtons) falseButtons += line + "\n";
    EXPECT_EQ(unwired, "");
    EXPECT_EQ(falseButtons, "");
    EXPECT_TRUE(survey.reachable["lose screen under the advertisement"].count("Install"));
}

}  // namespace
