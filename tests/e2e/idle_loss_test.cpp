// The enemies can beat a player who does nothing: on level 5 (rocket
// launchers and a helicopter) the autoplay presses Play and then leaves the
// gun alone. The rockets wear the truck's health down, the lose screen comes
// up, and its Retry starts the level again at full health; the stored level
// and money stay as they were. Their fire does not bring down the cover they
// stand behind.

#include <algorithm>

#include <gtest/gtest.h>

#include "core/level_database.h"
#include "core/money_database.h"
#include "fracture/fragment_item.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"
#include "ui/health_player_bar_controller.h"

namespace {

class IdleLossTest : public testsupport::EngineTest {};

TEST_F(IdleLossTest, RocketsDestroyAnIdleTruckAndRetryStartsTheLevelAgain) {
    LevelDatabase::SetCurrentLevel(5);
    autoplay::AutoplayOptions options;
    options.idleFromSpot = 1;
    autoplay::Autoplay player(options);
    int lowestHealth = 100;
    int healthAfterRetry = -1;
    e2e::PlayInProcess(Engine(), player, 120.0, [&] {
        const auto* health = Engine().ActiveScene().FindObjectOfType<HealthPlayerBarController>(true);
        if (!health) return;
        if (player.Levels().size() == 1) lowestHealth = std::min(lowestHealth, health->GetCurrentHealth());
        if (player.Levels().size() == 2 && healthAfterRetry < 0) healthAfterRetry = health->GetCurrentHealth();
    });

    ASSERT_GE(player.Levels().size(), 2u) << "Retry did not start the level again";
    const autoplay::LevelRun& idle = player.Levels()[0];
    EXPECT_EQ(idle.scene, "Level5");
    EXPECT_EQ(idle.outcome, autoplay::LevelRun::Outcome::Lose);
    EXPECT_EQ(idle.reason, "the truck was destroyed");
    EXPECT_EQ(idle.shots, 0);
    EXPECT_LT(idle.Seconds(0.0), 90.0);  // the threat is felt within a minute and a half
    EXPECT_LE(lowestHealth, 0);
    EXPECT_EQ(player.Levels()[1].scene, "Level5");
    EXPECT_EQ(healthAfterRetry, 100);
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 5);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
}

TEST_F(IdleLossTest, TheEnemyGunsOfAnIdleLevelThreeLeaveTheBuildingsStanding) {
    // The first tank stands dug in behind a concrete wall, in the line of its fire.
    LevelDatabase::SetCurrentLevel(3);
    autoplay::AutoplayOptions options;
    options.idleFromSpot = 1;
    options.singleLevel = true;
    autoplay::Autoplay player(options);
    size_t held = 0, released = 0;
    e2e::PlayInProcess(Engine(), player, 45.0, [&] {
        held = released = 0;
        for (const FragmentItem* piece : Engine().ActiveScene().FindObjectsOfType<FragmentItem>(true))
            ++(piece->isFrozen ? held : released);
    });
    EXPECT_GT(held, 0u) << "the level's pre-broken pieces";
    EXPECT_EQ(released, 0u) << "pieces brought down by the enemies' own fire";
}

}  // namespace
