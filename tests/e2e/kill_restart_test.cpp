// The stored progress outlives a process killed outright (SIGKILL): in the
// middle of a level nothing is lost, and a win that was on screen has been
// stored (the next level and the reward).

#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/artillery_run.h"
#include "tests/support/engine_test.h"

namespace {

using e2e::ArtilleryRun;

/// The stored progress, read by a run that plays one frame.
nlohmann::json StoredProgress(const testsupport::TempDir& data) {
    const ArtilleryRun run = ArtilleryRun::Run("--frames 1 --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.stats.is_object() ? run.stats["progress"] : nlohmann::json();
}

TEST(KillRestartTest, AKilledRunKeepsTheStoredProgress) {
    testsupport::TempDir data;
    const std::string dataDir = " --data-dir " + data.Path().string();
    const ArtilleryRun first = ArtilleryRun::Run("--autoplay --level 1" + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json afterLevel1 = first.stats["progress"];
    ASSERT_EQ(afterLevel1["level"], 2);

    // Killed while level 2 is being played: the stored progress is that of before.
    std::string output;
    ASSERT_TRUE(ArtilleryRun::KillWhenLogged("--autoplay" + dataDir, "Level2 (level 2): shot 2 at", &output)) << output;
    EXPECT_EQ(StoredProgress(data), afterLevel1);

    // Killed as soon as level 2 is won: the win is stored.
    ASSERT_TRUE(ArtilleryRun::KillWhenLogged("--autoplay" + dataDir, "Level2 (level 2): won", &output)) << output;
    const nlohmann::json afterLevel2 = StoredProgress(data);
    EXPECT_EQ(afterLevel2["level"], 3);
    EXPECT_TRUE(e2e::IsWinReward(2, afterLevel2["money"].get<int>() - afterLevel1["money"].get<int>())) << afterLevel2;

    // The restarted game plays on from there.
    const ArtilleryRun restarted = ArtilleryRun::Run("--autoplay --seconds 5" + dataDir);
    ASSERT_FALSE(restarted.Levels().empty()) << restarted.output;
    EXPECT_EQ(restarted.Levels()[0]["scene"], "Level3");
}

}  // namespace
