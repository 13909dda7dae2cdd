/*
 * Checks the stored level, money, shell counts and tutorial flags through the static calls of four
 * databases. All of them write to the one PlayerPrefs store, so most tests set a value through a
 * database and then read the raw entry by its key, which pins the key names as well as the values.
 * The fixture adds nothing of its own to EngineTest. The first test relies on starting with an
 * empty store.
 */
#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "core/tutorial_database.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;

class ProgressDatabasesTest : public testsupport::EngineTest {};

TEST_F(ProgressDatabasesTest, FreshInstallStartsAtLevelOneWithNothing) {
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 1);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
    for (const BulletType type :
         {BulletType::CLASSIC, BulletType::BIG, BulletType::FAST, BulletType::SALVE}) {
        EXPECT_EQ(BulletDatabase::GetBulletCount(type), 0);
    }
    EXPECT_FALSE(TutorialDatabase::HasTapToSwitch());
    EXPECT_FALSE(TutorialDatabase::HasPurchasedMissile());
}

TEST_F(ProgressDatabasesTest, ProgressIsWrittenThroughToTheStore) {
    LevelDatabase::SetCurrentLevel(7);
    MoneyDatabase::SetMoney(-15);  // callers keep it in range; stored as given
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmount"), -15);
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 7);
    EXPECT_EQ(MoneyDatabase::GetMoney(), -15);
}

TEST_F(ProgressDatabasesTest, ShellIndexTable) {
    struct Case {
        int value;
        int index;
    };
    // Only the first element names Case, which lets the list's type be deduced for the bare braces
    // after it. Values 1 and 3 map crosswise (3 gives 1, 1 gives 3), while 4, -1 and 100 lie
    // outside the kinds and fall back to index 0.
    for (const Case c : {Case{0, 0}, {3, 1}, {2, 2}, {1, 3}, {4, 0}, {-1, 0}, {100, 0}}) {
        EXPECT_EQ(BulletDatabase::GetIndexByBulletType(static_cast<BulletType>(c.value)), c.index)
            << "value " << c.value;
    }
}

TEST_F(ProgressDatabasesTest, ShellCountsUseOneEntryPerKind) {
    BulletDatabase::SetBulletCount(BulletType::BIG, 4);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("BulletType3", -1), 4);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::BIG), 4);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::FAST), 0);

    // Out-of-range kinds share CLASSIC's entry.
    BulletDatabase::SetBulletCount(static_cast<BulletType>(9), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("BulletType0", -1), 2);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::CLASSIC), 2);
}

TEST_F(ProgressDatabasesTest, TutorialFlagsCountOnlyTheValueOne) {
    TutorialDatabase::OnTapToSwitch();
    EXPECT_EQ(PlayerPrefs::GetInt("tap-to-switch-key"), 1);
    EXPECT_TRUE(TutorialDatabase::HasTapToSwitch());
    EXPECT_FALSE(TutorialDatabase::HasPurchasedMissile());

    // A 2 is stored and not zero, yet the flag must read false. The purchase call below then has
    // to overwrite it with 1.
    PlayerPrefs::SetInt("purchased-missile-key", 2);
    EXPECT_FALSE(TutorialDatabase::HasPurchasedMissile());
    TutorialDatabase::OnPurchasedMissile();
    EXPECT_TRUE(TutorialDatabase::HasPurchasedMissile());
}

TEST_F(ProgressDatabasesTest, ProgressSurvivesReopeningTheStore) {
    LevelDatabase::SetCurrentLevel(12);
    MoneyDatabase::SetMoney(340);
    BulletDatabase::SetBulletCount(BulletType::SALVE, 3);
    // Reopening the same folder means that the reads below get what the store kept on closing.
    PlayerPrefs::Close();
    PlayerPrefs::Open(Temp().Path());
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 12);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 340);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::SALVE), 3);
}

}  // namespace
