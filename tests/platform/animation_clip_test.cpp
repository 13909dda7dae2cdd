/*
 * Parses animation clips from JSON literals, then checks how tracks are sampled between keys and
 * how running time maps to clip time. Accepted text gives a clip that the tests query directly.
 * Malformed text must throw a ContentError whose message is compared in full.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animation_clip.h"
#include "platform/reflection.h"

namespace {

using namespace engine;

std::shared_ptr<AnimationClip> Parse(const char* text) {
    return AnimationClip::FromJson(Json::parse(text), "Animations/Test");
}

TEST(AnimationClipTest, SamplesPositionsLinearlyAndRotationsSphericallyBetweenKeys) {
    const auto clip = Parse(R"({"length": 2, "tracks": [{"bone": "Arm",
        "position": [[0, 0, 0, 0], [1, 2, 4, 0]],
        "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]}]})");
    const BoneTrack& arm = clip->tracks[0];
    // A quarter of the way from (0, 0, 0) at time 0 to (2, 4, 0) at time 1.
    EXPECT_EQ(arm.SamplePosition(0.25f), Vector3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(arm.SamplePosition(1.5f), Vector3(2.0f, 4.0f, 0.0f));  // the last key holds
    // Time 1 is halfway between the rotation keys at 0 and 2, so half of the 90 degree turn.
    EXPECT_NEAR(Quat::ToEuler(arm.SampleRotation(1.0f)).y, 45.0f, 1e-3f);
    // Before the first key the first key holds, so a negative time gives no rotation.
    EXPECT_NEAR(Quat::Angle(arm.SampleRotation(-1.0f), Quat::identity), 0.0f, 1e-3f);
}

TEST(AnimationClipTest, LoopingClipsWrapAndOthersHoldTheirEnd) {
    auto clip = Parse(R"({"length": 0.8, "tracks": []})");
    EXPECT_TRUE(clip->loop);
    // The text leaves out "loop", which defaults to true, so 1.0 wraps to 1.0 - 0.8 = 0.2.
    EXPECT_NEAR(clip->LocalTime(1.0f), 0.2f, 1e-6f);
    // Leaving out "tracks" is accepted as well.
    clip = Parse(R"({"length": 0.8, "loop": false})");
    EXPECT_FLOAT_EQ(clip->LocalTime(1.0f), 0.8f);
}

TEST(AnimationClipTest, BadClipsNameTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Indices in the messages count from zero, so the second key of a track is reported as [1].
    const Case cases[] = {
        {R"({"tracks": []})", "length: missing"},
        {R"({"length": 0})", "length: must be above 0"},
        {R"({"length": 1, "speed": 2})", "speed: unknown field (expected length, loop, tracks)"},
        {R"({"length": 1, "tracks": [{"position": [[0, 0, 0, 0]]}]})", "tracks[0].bone: missing"},
        {R"({"length": 1, "tracks": [{"bone": "A", "rotation": [[0, 0, 0]]}]})",
         "tracks[0].rotation[0]: expected [time, x, y, z]"},
        {R"({"length": 1, "tracks": [{"bone": "A", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
         "tracks[0].rotation[1]: keys out of time order"},
        {R"({"length": 1, "tracks": [{"bone": "A", "position": [[2, 0, 0, 0]]}]})",
         "tracks[0].position[0]: time outside 0..length"},
        {R"({"length": 1, "tracks": [{"bone": "A", "position": [[0, 0, 0, 0]]},
                                     {"bone": "A", "position": [[0, 0, 0, 0]]}]})",
         "tracks[1].bone: \"A\" has two tracks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
