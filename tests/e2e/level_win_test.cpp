// Every level scene, each in its own process: the autoplay wins it from a
// fresh data folder, aiming only at what it sees on the 540 × 960 (9:16)
// screen as a person would (play_by_sight_test.cpp plays a 9:20 phone); the
// win advances the stored level and pays the reward.

#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/artillery_run.h"
#include "tests/support/engine_test.h"

namespace {

using e2e::ArtilleryRun;

/// The end of the game's output: the autoplay's last steps and the reason.
std::string Tail(const std::string& output) {
    return output.size() > 3000 ? "..." + output.substr(output.size() - 3000) : output;
}

class LevelWinTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelWinTest, AutoplayWinsFromAFreshDataFolder) {
    const int level = GetParam();
    testsupport::TempDir data;
    const ArtilleryRun run =
        ArtilleryRun::Run("--autoplay --level " + std::to_string(level) + " --data-dir " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
    ASSERT_TRUE(run.stats.is_object()) << Tail(run.output);
    EXPECT_EQ(run.stats["autoplay"]["outcome"], "win");
    ASSERT_EQ(run.Levels().size(), 1u);
    EXPECT_EQ(run.Levels()[0]["scene"], "Level" + std::to_string(level));
    EXPECT_GT(run.Levels()[0]["shots"].get<int>(), 0);
    EXPECT_EQ(run.stats["progress"]["level"], level + 1);
    EXPECT_TRUE(e2e::IsWinReward(level, run.stats["progress"]["money"].get<int>())) << run.stats["progress"];
}

INSTANTIATE_TEST_SUITE_P(EveryLevelScene, LevelWinTest, ::testing::Range(1, 23),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
