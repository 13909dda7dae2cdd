/*
 * Drives the static SoundService and observes it from outside: its two switches through
 * PlayerPrefs, its sounds through the audio play record and the scene's object count, its
 * vibrations through the haptics record. Both switches count as on while nothing is stored.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/sound_service.h"
#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/content/resources.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;
using Tarvello::Sound::SoundService;

class SoundServiceTest : public testsupport::EngineTest {
protected:
    // The play and haptics records are static and outlive a single test, so they are emptied here
    // to let each test count from zero. Haptics is enabled as well, leaving the service's own
    // switch as the one thing that varies in the vibration test.
    SoundServiceTest() {
        engine::Audio::ClearPlayed();
        engine::Haptics::ClearRecord();
        engine::Haptics::SetEnabled(true);
    }
};

TEST_F(SoundServiceTest, SwitchesAreOnUntilToggled) {
    EXPECT_TRUE(SoundService::GetStateSound());
    EXPECT_TRUE(SoundService::GetStateVibrate());
    SoundService::EnableOrDisableVibrate();
    EXPECT_FALSE(SoundService::GetStateVibrate());
    // With -1 as the default, a 0 here proves that the off state was written out.
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATE_KEY", -1), 0);
    SoundService::EnableOrDisableVibrate();
    EXPECT_TRUE(SoundService::GetStateVibrate());
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATE_KEY", -1), 1);
    EXPECT_TRUE(SoundService::GetStateSound());
}

TEST_F(SoundServiceTest, SoundToggleReportsTheStoredSwitch) {
    std::vector<bool> reported;
    SoundService::EnableOrDisableSound([&](bool state) { reported.push_back(state); });
    SoundService::EnableOrDisableSound([&](bool state) { reported.push_back(state); });
    // An empty callback is allowed and the switch still flips. Three calls go on, off, on, off, so
    // two states are reported and the stored one ends at 0.
    SoundService::EnableOrDisableSound({});
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_FALSE(SoundService::GetStateSound());
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", -1), 0);
}

TEST_F(SoundServiceTest, PlaySoundMakesAnEmitterOnlyWhileSoundIsOn) {
    const auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/add-coin");
    ASSERT_NE(clip, nullptr);
    // The scene may already hold objects, so the checks below compare with this count instead of a
    // fixed number.
    const size_t objects = Scene().ObjectCount();

    SoundService::SetStateSound(false);
    SoundService::PlaySound(clip);
    EXPECT_EQ(Scene().ObjectCount(), objects);
    EXPECT_EQ(engine::Audio::PlayedCount(), 0u);

    SoundService::SetStateSound(true);
    SoundService::PlaySound(clip);
    EXPECT_EQ(Scene().ObjectCount(), objects + 1);
    EXPECT_NE(Scene().Find("Sound"), nullptr);
    ASSERT_EQ(engine::Audio::PlayedCount(), 1u);
    EXPECT_EQ(engine::Audio::Played().back().pitch, 1.0f);

    // Sound is still on at this point, so the unchanged count comes from the null clip and not
    // from the switch.
    SoundService::PlaySound(nullptr);  // a missing clip leaves its sound out
    EXPECT_EQ(engine::Audio::PlayedCount(), 1u);
}

TEST_F(SoundServiceTest, VibrateFollowsTheVibrationSwitch) {
    SoundService::SetStateVibrate(false);
    SoundService::Vibrate();
    EXPECT_TRUE(engine::Haptics::Record().empty());
    SoundService::SetStateVibrate(true);
    SoundService::Vibrate();
    ASSERT_EQ(engine::Haptics::Record().size(), 1u);
    EXPECT_EQ(engine::Haptics::Record().back().type, engine::HapticType::Vibrate);
}

}  // namespace
