/*
 * Checks buying upgrades in the main menu: the price and level shown, the money taken, the greyed
 * look when money is short, and the effect on the gun. Each test stores level and money before
 * building the menu, because the items take their first look from them. Purchases go through
 * OnClick, and the results are read back from the stored level and money as well as from the
 * labels.
 */
#include "ui/upgrade_item_controller.h"

#include <gtest/gtest.h>

#include "core/money_database.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "weapons/charateristics_controller.h"
#include "weapons/upgrade_type_helper.h"

namespace {

using namespace engine;

class UpgradeTest : public uitest::ScreensTest {
protected:
    // Found by object name, since the menu holds several items of this type.
    UpgradeItemController& Speed() { return *Named<UpgradeItemController>("UpgradeSpeed"); }
};

TEST_F(UpgradeTest, PricesFollowTheLevel) {
    SetLevel(5);
    MoneyDatabase::SetMoney(200);
    Build({"Prefabs/UI/MainMenu"});
    EXPECT_EQ(Speed().levelText->text, "LVL 1");
    EXPECT_EQ(Speed().priceText->text, "50");

    // The first step costs 50, so 200 becomes 150, and the item's own labels and the menu's amount
    // must all follow within the click.
    Speed().OnClick();
    EXPECT_EQ(UpgradeTypeHelper::GetLevelByType(UpgradeType::SPEED), 2);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 150);
    EXPECT_EQ(Speed().levelText->text, "LVL 2");
    EXPECT_EQ(Speed().priceText->text, "63");
    EXPECT_EQ(Named<Text>("Amount")->text, "150");

    UpgradeTypeHelper::SetLevelByType(UpgradeType::SPEED, 4);
    // The level was written straight to storage, so the item has to be told to read it again.
    Speed().RefreshDatas();
    EXPECT_EQ(Speed().priceText->text, "89");
}

TEST_F(UpgradeTest, AnItemThePlayerCannotPayIsGreyAndRefusesTheClick) {
    SetLevel(5);
    // One short of the price of 50, the closest amount that must still be refused.
    MoneyDatabase::SetMoney(49);
    Build({"Prefabs/UI/MainMenu"});
    const Color grey = Colors::FromBytes(150, 150, 150);
    EXPECT_FALSE(Speed().CanUpgrade());
    EXPECT_EQ(Speed().priceImage->color, grey);
    EXPECT_EQ(Speed().titleImage->color, grey);
    EXPECT_EQ(Speed().titleImageFixed->color, grey);
    EXPECT_EQ(Speed().levelText->color, grey);

    Speed().OnClick();
    EXPECT_EQ(MoneyDatabase::GetMoney(), 49);
    EXPECT_EQ(UpgradeTypeHelper::GetLevelByType(UpgradeType::SPEED), 1);
}

struct BonusCase {
    int level;
    bool bonus;
};

class UpgradeCharacteristicsTest : public UpgradeTest,
                                   public ::testing::WithParamInterface<BonusCase> {};

// The purchase is stored and paid for in both cases; what differs is whether the gun changes at
// once. On an ordinary level the reload time becomes 3 - 0.075 = 2.925, worked out from 3 and not
// from the drone's 0.8.
TEST_P(UpgradeCharacteristicsTest, APurchaseReachesTheGunExceptOnBonusLevels) {
    SetLevel(GetParam().level);
    MoneyDatabase::SetMoney(100);
    CharateristicsController* characteristics = nullptr;
    Build({"Prefabs/UI/MainMenu"}, [&](engine::Scene& scene) {
        characteristics = scene.CreateObject("Drone").AddComponent<CharateristicsController>();
        characteristics->reloadTime = 0.8f;  // the drone's own
    });
    // Read after the first frame, so that a change made while the scene starts is not taken for an
    // effect of the purchase.
    const float before = characteristics->reloadTime;
    Named<UpgradeItemController>("UpgradeReload")->OnClick();
    EXPECT_EQ(UpgradeTypeHelper::GetLevelByType(UpgradeType::RELOAD_TIME), 2);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 50);
    if (GetParam().bonus) {
        EXPECT_FLOAT_EQ(characteristics->reloadTime, before);
    } else {
        EXPECT_FLOAT_EQ(characteristics->reloadTime, 3.0f - 0.075f);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradeCharacteristicsTest,
                         ::testing::Values(BonusCase{4, true}, BonusCase{5, false}),
                         [](const auto& info) { return info.param.bonus ? "Bonus" : "Ordinary"; });

}  // namespace
