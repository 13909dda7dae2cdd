/*
 * Checks SoundsHelper along its two paths: finding a clip by enum value or by key, and playing
 * one. Playing is observed from outside, through the plays recorded by engine::Audio and the
 * number of objects in the scene.
 */
#include <gtest/gtest.h>

#include "core/sound_service.h"
#include "platform/audio/audio.h"
#include "services/sounds_helper.h"
#include "tests/support/engine_test.h"

namespace {

using Assets::Scripts::Sounds::SoundsHelper;
using Sound = SoundsHelper::Sound;

class SoundsHelperTest : public testsupport::EngineTest {
protected:
    // The record of plays is static, and the tests compare its exact size, so each must start from
    // an empty one.
    SoundsHelperTest() { engine::Audio::ClearPlayed(); }
};

TEST_F(SoundsHelperTest, EveryEffectFindsItsClip) {
    // The bound is written by hand: a Sound added after value 10 is not covered until it is
    // raised.
    for (int value = 0; value <= 10; ++value) {
        EXPECT_NE(SoundsHelper::GetAudioClipByEnum(static_cast<Sound>(value)), nullptr) << value;
    }
    // Comparing with the lookup by key ties the value to the right clip, which a null check cannot
    // do.
    EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(Sound::POP), SoundsHelper::GetAudioClipByKey("pop"));
    EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(Sound::TWIST_FOLD),
              SoundsHelper::GetAudioClipByKey("twist-fold"));
}

TEST_F(SoundsHelperTest, ValuesOutsideTheTableHaveNoClip) {
    // 11 and -1 lie just outside the range 0 to 10.
    EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(static_cast<Sound>(11)), nullptr);
    EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(static_cast<Sound>(-1)), nullptr);
    EXPECT_EQ(SoundsHelper::GetAudioClipByKey("no-such-sound"), nullptr);
}

TEST_F(SoundsHelperTest, PlaysOnceAtThePitchAsked) {
    // Taken before playing, so the checks count only added objects.
    const size_t objects = Scene().ObjectCount();
    SoundsHelper::PlaySound(Sound::POP, 1.5f);
    EXPECT_EQ(Scene().ObjectCount(), objects + 1);
    EXPECT_NE(Scene().Find("Sound"), nullptr);
    ASSERT_EQ(engine::Audio::PlayedCount(), 1u);
    const engine::AudioPlay& play = engine::Audio::Played().back();
    EXPECT_EQ(play.pitch, 1.5f);
    EXPECT_NE(play.clip.find("pop"), std::string::npos) << play.clip;
    EXPECT_FALSE(play.loop);
    // A second play makes an emitter of its own.
    SoundsHelper::PlaySound(Sound::VICTORY, 1.0f);
    EXPECT_EQ(Scene().ObjectCount(), objects + 2);
}

TEST_F(SoundsHelperTest, SoundSwitchOffCreatesNoEmitter) {
    Tarvello::Sound::SoundService::SetStateSound(false);
    const size_t objects = Scene().ObjectCount();
    SoundsHelper::PlaySound(Sound::ADD_COIN, 1.0f);
    EXPECT_EQ(Scene().ObjectCount(), objects);
    EXPECT_EQ(engine::Audio::PlayedCount(), 0u);
}

}  // namespace
