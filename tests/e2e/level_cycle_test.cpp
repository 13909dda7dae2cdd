// The level cycle as the stored progress sees it: wins advance the stored
// level and pay the reward, and the scene loaded follows the cycle (levels 21
// and 22 load their own variants, level 23 loads scene 3).

#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/artillery_run.h"
#include "tests/support/engine_test.h"

namespace {

using e2e::ArtilleryRun;

struct Stored {
    int level = 1;
    int money = 0;
};

/// Plays the stored level `level` to a win in `data`; the scene it loaded.
std::string WinStoredLevel(const testsupport::TempDir& data, int level, Stored& stored) {
    EXPECT_EQ(stored.level, level);
    const ArtilleryRun run =
        ArtilleryRun::Run("--autoplay --level " + std::to_string(level) + " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (!run.stats.is_object() || run.Levels().empty()) return "";
    EXPECT_EQ(run.stats["progress"]["level"], level + 1);
    const int money = run.stats["progress"]["money"].get<int>();
    EXPECT_TRUE(e2e::IsWinReward(level, money - stored.money)) << "level " << level << ": " << stored.money << " → " << money;
    stored = {run.stats["progress"]["level"].get<int>(), money};
    return run.Levels()[0]["scene"].get<std::string>();
}

TEST(LevelCycleTest, TheFirstLevelsAdvanceOneByOne) {
    testsupport::TempDir data;
    Stored stored;
    EXPECT_EQ(WinStoredLevel(data, 1, stored), "Level1");
    EXPECT_EQ(WinStoredLevel(data, 2, stored), "Level2");
    EXPECT_EQ(stored.level, 3);
}

TEST(LevelCycleTest, TheSecondPassLoadsTheVariantsThenSceneThree) {
    testsupport::TempDir data;
    Stored stored{21, 0};
    EXPECT_EQ(WinStoredLevel(data, 21, stored), "Level21");
    EXPECT_EQ(WinStoredLevel(data, 22, stored), "Level22");
    // Level 23 plays the third scene of the cycle; a few seconds show which.
    const ArtilleryRun run = ArtilleryRun::Run("--autoplay --level 23 --seconds 4 --data-dir " + data.Path().string());
    ASSERT_TRUE(run.stats.is_object()) << run.output;
    ASSERT_EQ(run.Levels().size(), 1u);
    EXPECT_EQ(run.Levels()[0]["scene"], "Level3");
    EXPECT_EQ(run.stats["progress"]["level"], 23);
    EXPECT_EQ(run.stats["progress"]["money"], stored.money);
}

TEST(LevelCycleTest, WithoutALevelTheAutoplayPlaysOnThroughContinue) {
    testsupport::TempDir data;
    const ArtilleryRun run = ArtilleryRun::Run("--autoplay --seconds 45 --data-dir " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_GE(run.Levels().size(), 2u) << run.output;
    EXPECT_EQ(run.Levels()[0]["scene"], "Level1");
    EXPECT_EQ(run.Levels()[0]["outcome"], "win");
    EXPECT_EQ(run.Levels()[1]["scene"], "Level2");
    EXPECT_EQ(run.Levels()[1]["level"], 2);
}

}  // namespace
