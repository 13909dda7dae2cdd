/*
 * Checks how the level record handed out by LevelHandlers follows from the stored level and shell
 * counts. The record is built once and then shared, so a change in the stored values shows up
 * after ResetInstance and not before. BuildFor therefore stores the level, resets, and then asks
 * for the record, in that order. The fixture also resets before and after each test, so that no
 * record carries over.
 */
#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "tests/support/engine_test.h"

namespace {

using Assets::Scripts::Models::DataLevel;
using Assets::Scripts::Utils::LevelHandlers;

class LevelHandlersTest : public testsupport::EngineTest {
protected:
    LevelHandlersTest() { LevelHandlers::ResetInstance(); }
    ~LevelHandlersTest() override { LevelHandlers::ResetInstance(); }

    std::shared_ptr<DataLevel> BuildFor(int level) {
        LevelDatabase::SetCurrentLevel(level);
        LevelHandlers::ResetInstance();
        return LevelHandlers::GetDataLevel();
    }
};

TEST_F(LevelHandlersTest, FiringSpotsAndBonusByLevel) {
    struct Case {
        int level;
        int stepCount;
        bool bonus;
    };
    // In these rows the bonus levels are the ones ending in 4 or 9, with three steps; the next
    // level, such as 5, 10 or 20, drops back to one.
    for (const Case c : {Case{1, 1, false},
                         {2, 2, false},
                         {3, 2, false},
                         {4, 3, true},
                         {5, 1, false},
                         {9, 3, true},
                         {10, 1, false},
                         {16, 2, false},
                         {19, 3, true},
                         {20, 1, false},
                         {21, 2, false},
                         {24, 3, true},
                         {41, 2, false},
                         {0, 1, false}}) {
        const auto data = BuildFor(c.level);
        EXPECT_EQ(data->numLevel, std::max(c.level, 1)) << "levels below 1 are stored as 1";
        EXPECT_EQ(data->stepCount, c.stepCount) << "level " << c.level;
        EXPECT_EQ(data->isBonusLevel, c.bonus) << "level " << c.level;
    }
}

TEST_F(LevelHandlersTest, FreshInstallHasTheFourShellKindsInOrder) {
    const auto data = LevelHandlers::GetDataLevel();
    ASSERT_EQ(data->bullets.size(), 4u);
    const BulletType types[] = {BulletType::CLASSIC, BulletType::SALVE, BulletType::FAST,
                                BulletType::BIG};
    // The ten CLASSIC shells are not read from the store, where a fresh install has 0 for this
    // kind too.
    const int counts[] = {10, 0, 0, 0};
    const int levels[] = {0, 3, 7, 11};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(data->bullets[i].type, types[i]);
        EXPECT_EQ(data->bullets[i].bulletsCount, counts[i]);
        EXPECT_EQ(data->bullets[i].levelRequired, levels[i]);
    }
    EXPECT_EQ(data->GetBulletsCount(), 10);
    EXPECT_EQ(data->numLevel, 1);
    EXPECT_EQ(data->stepCount, 1);
    EXPECT_FALSE(data->isBonusLevel);
}

TEST_F(LevelHandlersTest, StoredShellCountsFillTheRecord) {
    BulletDatabase::SetBulletCount(BulletType::SALVE, 2);
    BulletDatabase::SetBulletCount(BulletType::BIG, 5);
    const auto data = LevelHandlers::GetDataLevel();
    EXPECT_EQ(data->bullets[1].bulletsCount, 2);
    EXPECT_EQ(data->bullets[3].bulletsCount, 5);
    // 10 CLASSIC + 2 SALVE + 0 FAST + 5 BIG = 17.
    EXPECT_EQ(data->GetBulletsCount(), 17);
}

TEST_F(LevelHandlersTest, RecordIsBuiltOncePerLevelScene) {
    const auto first = BuildFor(3);
    LevelDatabase::SetCurrentLevel(4);
    BulletDatabase::SetBulletCount(BulletType::FAST, 9);
    const auto second = LevelHandlers::GetDataLevel();
    // Shared pointers compare by address, so this asks for the very same object, not just equal
    // contents.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->numLevel, 3);
    EXPECT_EQ(second->bullets[2].bulletsCount, 0);

    LevelHandlers::ResetInstance();
    const auto fresh = LevelHandlers::GetDataLevel();
    // `first` still owns the old record, so its address cannot be reused and a different pointer
    // proves a new object.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->numLevel, 4);
    EXPECT_EQ(fresh->bullets[2].bulletsCount, 9);
    // Whoever kept the old record still has it.
    EXPECT_EQ(first->numLevel, 3);
}

// A record constructed directly has only its level number; the steps, bonus flag and shells are
// filled in when LevelHandlers builds one.
TEST(DataLevelTest, StartsWithoutShells) {
    DataLevel data(6);
    EXPECT_EQ(data.numLevel, 6);
    EXPECT_EQ(data.stepCount, 0);
    EXPECT_FALSE(data.isBonusLevel);
    EXPECT_TRUE(data.bullets.empty());
    EXPECT_EQ(data.GetBulletsCount(), 0);
}

}  // namespace
