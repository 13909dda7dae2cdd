/*
 * Checks how stored upgrade levels turn into gun values, shop prices and labels. A level set for a
 * type goes into PlayerPrefs under that type's own key, and the value is worked out from the level
 * when asked for. A type with nothing stored reads as level 1, so the first test needs preferences
 * that hold no upgrade levels.
 */
#include <gtest/gtest.h>

#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"
#include "weapons/upgrade_type_helper.h"

namespace {

class UpgradeTypeHelperTest : public testsupport::EngineTest {};

TEST_F(UpgradeTypeHelperTest, FreshInstallIsLevelOneEverywhere) {
    for (const UpgradeType type :
         {UpgradeType::SPEED, UpgradeType::DAMAGE, UpgradeType::RELOAD_TIME}) {
        EXPECT_EQ(UpgradeTypeHelper::GetLevelByType(type), 1);
    }
    EXPECT_FLOAT_EQ(UpgradeTypeHelper::GetValueByType(UpgradeType::SPEED), 1.0f);
    EXPECT_FLOAT_EQ(UpgradeTypeHelper::GetValueByType(UpgradeType::DAMAGE), 50.0f);
    EXPECT_FLOAT_EQ(UpgradeTypeHelper::GetValueByType(UpgradeType::RELOAD_TIME), 3.0f);
}

TEST_F(UpgradeTypeHelperTest, ValuesGrowToTheirCapAndFloor) {
    struct Case {
        int level;
        float speed;
        float damage;
        float reloadTime;
    };
    // Each level past 1 adds 0.15 speed and 2 damage and takes 0.075 s off the reload. Level 27 is
    // the last before the limits: 1 + 26 × 0.15 = 4.9 and 3 − 26 × 0.075 = 1.05. Level 28 would
    // give 5.05 and 0.975, so it is held at 5 and 1. Damage still grows at level 40: 50 + 39 × 2 =
    // 128.
    for (const Case c : {Case{1, 1.0f, 50.0f, 3.0f},
                         {11, 2.5f, 70.0f, 2.25f},
                         {27, 4.9f, 102.0f, 1.05f},
                         {28, 5.0f, 104.0f, 1.0f},
                         {40, 5.0f, 128.0f, 1.0f}}) {
        for (const UpgradeType type :
             {UpgradeType::SPEED, UpgradeType::DAMAGE, UpgradeType::RELOAD_TIME}) {
            UpgradeTypeHelper::SetLevelByType(type, c.level);
        }
        EXPECT_FLOAT_EQ(UpgradeTypeHelper::GetValueByType(UpgradeType::SPEED), c.speed) << c.level;
        EXPECT_FLOAT_EQ(UpgradeTypeHelper::GetValueByType(UpgradeType::DAMAGE), c.damage)
            << c.level;
        EXPECT_FLOAT_EQ(UpgradeTypeHelper::GetValueByType(UpgradeType::RELOAD_TIME), c.reloadTime)
            << c.level;
    }
}

TEST_F(UpgradeTypeHelperTest, EachUpgradeKeepsItsOwnLevel) {
    UpgradeTypeHelper::SetLevelByType(UpgradeType::DAMAGE, 6);
    // Read straight from the preferences: renaming a key would lose the levels players have
    // already saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DamageUpgradeKey"), 6);
    EXPECT_EQ(UpgradeTypeHelper::GetLevelByType(UpgradeType::DAMAGE), 6);
    EXPECT_EQ(UpgradeTypeHelper::GetLevelByType(UpgradeType::SPEED), 1);
    UpgradeTypeHelper::SetLevelByType(UpgradeType::SPEED, 2);
    UpgradeTypeHelper::SetLevelByType(UpgradeType::RELOAD_TIME, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SpeedUpgradeKey"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ReloadTimeUpgradeKey"), 3);
}

TEST_F(UpgradeTypeHelperTest, PricesAndLabels) {
    // The expected prices rise by 13 a level from 50, so level 40 costs 50 + 39 × 13 = 557.
    EXPECT_EQ(UpgradeTypeHelper::GetPriceByLevel(1), 50);
    EXPECT_EQ(UpgradeTypeHelper::GetPriceByLevel(2), 63);
    EXPECT_EQ(UpgradeTypeHelper::GetPriceByLevel(4), 89);
    EXPECT_EQ(UpgradeTypeHelper::GetPriceByLevel(40), 557);
    EXPECT_EQ(UpgradeTypeHelper::GetLabelByType(UpgradeType::SPEED), "Speed");
    EXPECT_EQ(UpgradeTypeHelper::GetLabelByType(UpgradeType::DAMAGE), "Damage");
    EXPECT_EQ(UpgradeTypeHelper::GetLabelByType(UpgradeType::RELOAD_TIME), "ReloadTime");
}

TEST_F(UpgradeTypeHelperTest, UnknownTypeHasNoLabelAndNoValue) {
    const auto unknown = static_cast<UpgradeType>(5);
    EXPECT_EQ(UpgradeTypeHelper::GetLabelByType(unknown), "");
    EXPECT_EQ(UpgradeTypeHelper::GetValueByType(unknown), 0.0f);
}

}  // namespace
