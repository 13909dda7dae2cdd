// The gun: aiming through the real input path, powers, switching, and what a
// shot does or refuses to do.

#include "weapons/artillery_controller.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/data_level.h"
#include "core/data_state.h"
#include "core/game_manager.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/weapons/gun_rig.h"
#include "ui/mini_card_controller.h"
#include "weapons/bullet.h"
#include "weapons/fire_button_controller.h"
#include "weapons/projection_controller.h"
#include "weapons/reload_controller.h"

namespace weaponstest {
namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

float Pitch(const GunRig& rig) {
    return rig.pitchPivot->LocalEulerAngles().z;
}
// Euler angles read back as 0 to 360, so a left turn is folded to a negative value: 310 becomes
// −50.
float Yaw(const GunRig& rig) {
    const float yaw = rig.yawPivot->LocalEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

using ArtilleryTest = GunTest;

TEST_F(ArtilleryTest, DragsTurnAndRaiseTheGunWithinTheirLimits) {
    GunRig& rig = Build();
    EXPECT_NEAR(Pitch(rig), 15.0f, 1e-3f);

    Drag(0.0f, 200.0f);  // not IN_GAME: the gun does not see it
    EXPECT_NEAR(Pitch(rig), 15.0f, 1e-3f);

    DataState::GameState = GameState::IN_GAME;
    Drag(0.0f, 60.0f);  // up 60 px = 6 axis units: the barrel goes down 6°
    EXPECT_NEAR(Pitch(rig), 9.0f, 1e-3f);
    // 40 axis units would take the barrel from 9° to −31°; it stops at the lower limit of 5°, and
    // the next drag stops at the upper limit of 30°.
    Drag(0.0f, 400.0f);
    EXPECT_NEAR(Pitch(rig), 5.0f, 1e-3f);
    Drag(0.0f, -800.0f);
    EXPECT_NEAR(Pitch(rig), 30.0f, 1e-3f);

    Drag(300.0f, 0.0f);
    EXPECT_NEAR(Yaw(rig), 30.0f, 1e-3f);
    // 90 units on top of 30° would give 120°, so this stops at the 50° limit; the long drag back
    // stops at the mirrored one.
    Drag(900.0f, 0.0f);
    EXPECT_NEAR(Yaw(rig), 50.0f, 1e-3f);
    Drag(-2000.0f, 0.0f);
    EXPECT_NEAR(Yaw(rig), -50.0f, 1e-3f);
    EXPECT_NEAR(Pitch(rig), 30.0f, 1e-3f);
}

TEST_F(ArtilleryTest, PowerIsTheMinimumPlusTheMaximumTimesOneAtThirtyAndTwoAtFive) {
    GunRig& rig = Build();
    DataState::GameState = GameState::IN_GAME;
    // Both drags are longer than the whole pitch range, so they end on the 30° and 5° limits
    // whatever the starting pitch. Lowering the barrel raises the power.
    Drag(0.0f, -1000.0f);
    EXPECT_FLOAT_EQ(rig.gun->GetPowerShot(), kPowerMin + kPowerMax);
    Drag(0.0f, 1000.0f);
    EXPECT_FLOAT_EQ(rig.gun->GetPowerShot(), kPowerMin + 2.0f * kPowerMax);

    // The launch velocity follows the muzzle at the current power, × √speed.
    const Vector3 velocity = rig.gun->GetVelocityShot(1.0f);
    EXPECT_NEAR(glm::length(velocity), kPowerMin + 2.0f * kPowerMax, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(velocity), rig.shotPoint->Up()), 1.0f, 1e-5f);
    // A ballistic shell also falls at its speed factor times gravity, and range goes with velocity
    // squared over gravity. At factor 5 both grow fivefold, so the root keeps the arc the same and
    // only shortens the flight time.
    EXPECT_NEAR(glm::length(rig.gun->GetVelocityShot(5.0f)),
                std::sqrt(5.0f) * glm::length(velocity), 1e-3f);
}

TEST_F(ArtilleryTest, SwitchingCyclesEveryKindAndWrapsFromBigToClassic) {
    GunRig& rig = Build();
    const std::vector<BulletType> expected{BulletType::SALVE, BulletType::FAST, BulletType::BIG,
                                           BulletType::CLASSIC};
    for (BulletType type : expected) {
        rig.switchButton->onClick.Invoke();
        ASSERT_NE(rig.gun->GetCurrentBullet(), nullptr);
        EXPECT_EQ(rig.gun->GetCurrentBullet()->type, type);
        int visibleCards = 0;
        for (GameObject* card : ObjectsNamed("MiniCard")) {
            // The search also returns inactive cards, so hidden ones are skipped before counting;
            // exactly one card, of the current kind, may remain.
            if (!card->ActiveSelf()) continue;
            ++visibleCards;
            EXPECT_EQ(card->GetComponent<MiniCardController>()->bulletType, type);
        }
        EXPECT_EQ(visibleCards, 1);
        // Special kinds start with no shell on a fresh install: the empty state shows.
        EXPECT_EQ(rig.fireButton->IsEmpty(), type != BulletType::CLASSIC);
    }
}

TEST_F(ArtilleryTest, AKindWithoutShellsFiresNothingAndStartsNoReload) {
    GunRig& rig = Build();
    DataState::GameState = GameState::IN_GAME;
    rig.switchButton->onClick.Invoke();  // SALVE, none owned
    rig.projection->DrawDotsTrajectory();
    ASSERT_GT(rig.projection->GetDotCount(), 0);

    rig.fire->onClick.Invoke();
    StepFrames(2);
    // The click clears the drawn trajectory even though no shell leaves the gun.
    EXPECT_EQ(rig.projection->GetDotCount(), 0);
    // IsReload is true while the gun is loaded and false while a reload runs, so true here means
    // that none was started.
    EXPECT_TRUE(rig.reload->IsReload());
    EXPECT_EQ(rig.fireText->text, "FIRE");
    EXPECT_TRUE(ObjectsNamed("bullet-salve").empty());
    EXPECT_EQ(rig.gameManager->GetDataLevel().bullets[1].bulletsCount, 0);
}

TEST_F(ArtilleryTest, FoldingLaysTheBarrelBackAndUnfoldingTurnsItOut) {
    GunRig& rig = Build();
    bool folded = false;
    rig.gun->Fold([&] { folded = true; });
    // The fold takes between 0.3 and 0.5 s, and the callback runs at its end, not at the call.
    StepSeconds(0.3);
    EXPECT_FALSE(folded);
    StepSeconds(0.2);
    EXPECT_TRUE(folded);
    EXPECT_NEAR(Pitch(rig), 0.0f, 1e-3f);
    // Folding ignores the aiming limits: a yaw of 90° lies outside ±50° and a pitch of 0° lies
    // below 5°.
    EXPECT_NEAR(Yaw(rig), 90.0f, 1e-3f);

    bool unfolded = false;
    rig.gun->UnFold([&] { unfolded = true; });
    StepSeconds(0.5);
    EXPECT_TRUE(unfolded);
    EXPECT_NEAR(Yaw(rig), 0.0f, 1e-3f);
    EXPECT_NEAR(Pitch(rig), 0.0f, 1e-3f);  // until the next aiming step
}

}  // namespace
}  // namespace weaponstest
