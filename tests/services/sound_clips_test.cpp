#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/content/resources.h"
#include "tests/support/engine_test.h"

namespace {

class SoundClipsTest : public testsupport::EngineTest {};

// The committed clips, as the game loads them: short, mono, level, and silent
// at both ends so that they start and stop without a click.
TEST_F(SoundClipsTest, EveryEffectIsAShortCleanClip) {
    for (const char* name : {"get-diamond", "spawn-flag", "add-coin", "pick-up", "door",
                             "take-picture", "victory", "inflate", "twist", "twist-fold", "pop"}) {
        SCOPED_TRACE(name);
        const auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_GE(clip->Length(), 0.15f);
        EXPECT_LE(clip->Length(), 1.0f);

        const auto& samples = clip->Samples();
        EXPECT_LE(std::abs(samples.front()), 64);
        EXPECT_LE(std::abs(samples.back()), 64);
        int peak = 0;
        double sum = 0.0;
        for (const int16_t sample : samples) {
            peak = std::max(peak, std::abs(int(sample)));
            sum += sample;
        }
        const double peakDb = 20.0 * std::log10(peak / 32767.0);
        EXPECT_GT(peakDb, -6.0);
        EXPECT_LT(peakDb, -1.0);
        EXPECT_LT(std::abs(sum / double(samples.size())), 0.01 * 32767.0);  // no DC offset
    }
}

}  // namespace
