// A shot at the hostages loses the level: the autoplay, told to aim at them,
// fires through the pointer as usual; the level ends on the lose screen and
// the stored level and money stay as they were.

#include <gtest/gtest.h>

#include "core/level_database.h"
#include "core/money_database.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"

namespace {

class HostageLossTest : public testsupport::EngineTest {};

TEST_F(HostageLossTest, AShotAtTheHostagesLosesTheLevel) {
    // Level 7 has hostages in reach of its first firing spot.
    LevelDatabase::SetCurrentLevel(7);
    autoplay::AutoplayOptions options;
    options.singleLevel = true;
    options.aimAtHostages = true;
    autoplay::Autoplay player(options);
    e2e::PlayInProcess(Engine(), player, 120.0);

    ASSERT_TRUE(player.Finished());
    ASSERT_EQ(player.Levels().size(), 1u);
    const autoplay::LevelRun& run = player.Levels()[0];
    EXPECT_EQ(run.scene, "Level7");
    EXPECT_EQ(run.outcome, autoplay::LevelRun::Outcome::Lose);
    EXPECT_NE(run.reason.find("hostages were killed"), std::string::npos) << run.reason;
    EXPECT_GE(run.shots, 1);
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 7);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
}

}  // namespace
