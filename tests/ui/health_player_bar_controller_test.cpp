/*
 * Damages the player through the health bar and follows the results: the slider, the number, the
 * red flash, the failure haptic and the change of game state. The tests step frames by hand, since
 * the flash and the final move to LOSE take time. Game state and the haptic record are shared by
 * the whole process, so the record is cleared before anything is counted.
 */
#include "ui/health_player_bar_controller.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/player_controller.h"
#include "platform/audio/haptics.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"

namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class HealthBarTest : public uitest::ScreensTest {
protected:
    HealthPlayerBarController& Bar() {
        return *Scene().FindObjectOfType<HealthPlayerBarController>(true);
    }
    /// The strongest red of the flash that follows a hit.
    float FlashPeak() {
        // Sampling moves the scene on by 40 frames, long enough for the flash to have faded to
        // zero by the time this returns.
        float peak = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            StepFrames(1);
            peak = std::max(peak, Bar().bloodScreen->Alpha());
        }
        return peak;
    }
    static int Failures() {
        // Counts over the whole record, so the result is right only after a ClearRecord at the
        // start of the test.
        return int(std::count_if(
            Haptics::Record().begin(), Haptics::Record().end(),
            [](const HapticPulse& pulse) { return pulse.type == HapticType::Failure; }));
    }
};

TEST_F(HealthBarTest, HitsLowerTheBarFlashAndTheLastOneLosesOnce) {
    SetLevel(5);
    Build({"Prefabs/UI/InGame", "Prefabs/UI/LoseScreen"}, [](engine::Scene& scene) {
        scene.CreateObject("Player").AddComponent<PlayerController>();
    });
    Haptics::ClearRecord();
    EXPECT_FLOAT_EQ(Bar().healthBar->Value(), 1.0f);
    EXPECT_EQ(Bar().value->text, "100");

    // The argument is the damage and not the new health: 100 - 30 leaves 70, then 40 leaves 30,
    // then 30 leaves 0.
    Bar().SetHealth(30);
    EXPECT_EQ(Bar().GetCurrentHealth(), 70);
    EXPECT_FLOAT_EQ(Bar().healthBar->Value(), 0.7f);
    EXPECT_EQ(Bar().value->text, "70");
    EXPECT_NEAR(FlashPeak(), 0.45f, 1e-4f);
    EXPECT_FLOAT_EQ(Bar().bloodScreen->Alpha(), 0.0f);

    Bar().SetHealth(40);
    EXPECT_FLOAT_EQ(Bar().healthBar->Value(), 0.3f);
    EXPECT_EQ(Bar().value->text, "30");
    EXPECT_NEAR(FlashPeak(), 0.78f, 1e-4f);

    Bar().SetHealth(30);  // exactly to zero
    EXPECT_TRUE(Bar().IsDie());
    EXPECT_EQ(Bar().GetCurrentHealth(), 0);
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
    EXPECT_EQ(Bar().value->text, "30") << "the display hides at death; it is not refreshed";
    // A hit on a dead player must not start a second loss, hence one failure pulse in total both
    // here and after LOSE.
    Bar().SetHealth(30);
    EXPECT_EQ(Failures(), 1);
    StepSeconds(1.1);
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    EXPECT_EQ(Failures(), 1);
}

TEST_F(HealthBarTest, TheBarShowsOnTruckLevelsOnlyNotOnTheDronesBonusLevels) {
    // The first entry spells out std::pair to fix the element type, and the bare braces after it
    // convert to that type.
    for (const auto& [level, shown] : {std::pair{3, true}, {4, false}, {5, true}, {9, false}}) {
        Engine().ReplaceActiveScene(std::make_unique<engine::Scene>("Level"));
        SetLevel(level);
        Build({"Prefabs/UI/InGame"});
        for (const char* part : {"HealthBar", "Heart"}) {
            EXPECT_EQ(Child(Bar().gameObject(), part)->ActiveSelf(), shown)
                << part << " on level " << level;
        }
    }
}

}  // namespace
