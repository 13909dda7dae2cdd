// The reload countdown on the fire button, on an engine whose clock takes
// exact frame lengths, so the times of the design can be hit.

#include "weapons/reload_controller.h"

#include <gtest/gtest.h>

#include "core/level_database.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/weapons/gun_rig.h"
#include "weapons/charateristics_controller.h"
#include "weapons/fever_controller.h"
#include "weapons/upgrade_type_helper.h"

namespace weaponstest {
namespace {

using namespace engine;

class ReloadTest : public GunTest {
protected:
    // Frames of 1/16 s keep every game time exact.
    static constexpr double kFrame = 0.0625;

    ReloadTest() : GunTest(RealClock()) { firstFrameSeconds = kFrame; }
    static EngineOptions RealClock() {
        EngineOptions options = DefaultOptions({});
        options.headless = false;
        return options;
    }

    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) Engine().Frame(seconds);
    }
    std::string Label() { return Rig().fireText->text; }
    float Ring() { return Rig().reloadRing->fillAmount; }
};

TEST_F(ReloadTest, FreshInstallReloadsInThreeSeconds) {
    GunRig& rig = Build();
    EXPECT_FLOAT_EQ(rig.characteristics->reloadTime, 3.0f);
    EXPECT_FLOAT_EQ(rig.characteristics->damage, 50.0f);
    EXPECT_FLOAT_EQ(rig.characteristics->speed, 1.0f);
    // Ready from the first frame.
    EXPECT_TRUE(rig.reload->IsReload());
    EXPECT_EQ(Label(), "FIRE");
}

TEST_F(ReloadTest, CountsDownInTenthsAndIsStillReloadingExactlyAtTheReloadTime) {
    GunRig& rig = Build();
    rig.reload->Reload();
    EXPECT_FALSE(rig.reload->IsReload());
    EXPECT_FLOAT_EQ(Ring(), 1.0f);

    Frames(7, 0.1);
    Frames(1, 0.04);  // 0.74 s in: 2.26 s left, shown as 2.3
    EXPECT_EQ(Label(), "2.3");
    EXPECT_FLOAT_EQ(Ring(), 2.3f / 3.0f);

    rig.reload->Reload();  // a reload under way starts again from the full time
    Frames(12);            // 0.75 s in: 2.25 s left, the tie goes to the even tenth
    EXPECT_EQ(Label(), "2.2");

    Frames(36);  // exactly 3 s
    EXPECT_EQ(Label(), "0");
    EXPECT_FLOAT_EQ(Ring(), 0.0f);
    EXPECT_FALSE(rig.reload->IsReload());

    Frames(1);
    EXPECT_EQ(Label(), "FIRE");
    EXPECT_FLOAT_EQ(Ring(), 0.0f);
    EXPECT_TRUE(rig.reload->IsReload());
}

TEST_F(ReloadTest, WholeAndSmallRemaindersAreWrittenWithoutTrailingZeros) {
    GunRig& rig = Build();
    rig.reload->Reload();
    Frames(1, 0.0);  // nothing has passed yet
    EXPECT_EQ(Label(), "3");
    Frames(46);  // 2.875 s in: 0.125 s left
    EXPECT_EQ(Label(), "0.1");
}

TEST_F(ReloadTest, AFullFeverGaugeMakesTheReadyTextFever) {
    GunRig& rig = Build();
    for (int kill = 0; kill < 5; ++kill) rig.fever->AddFeverValue(0.22f);
    Frames(1);
    EXPECT_EQ(Label(), "FEVER");
}

TEST_F(ReloadTest, TheUpgradedReloadTimeCountsExceptOnBonusLevels) {
    UpgradeTypeHelper::SetLevelByType(UpgradeType::RELOAD_TIME, 11);
    LevelDatabase::SetCurrentLevel(3);
    EXPECT_FLOAT_EQ(Build().characteristics->reloadTime, 2.25f);
}

TEST_F(ReloadTest, ABonusLevelKeepsTheAuthoredValues) {
    UpgradeTypeHelper::SetLevelByType(UpgradeType::RELOAD_TIME, 11);
    LevelDatabase::SetCurrentLevel(4);  // the drone's level
    EXPECT_FLOAT_EQ(Build().characteristics->reloadTime, 3.0f);
}

}  // namespace
}  // namespace weaponstest
