// The fire button's hint and held state.

#include "weapons/fire_button_controller.h"

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/data_state.h"
#include "core/tutorial_database.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "tests/weapons/gun_rig.h"

namespace weaponstest {
namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

using FireButtonTest = GunTest;

TEST_F(FireButtonTest, TheTapToSwitchHintShowsOnlyWithASpecialShellOwned) {
    TutorialDatabase::OnTapToSwitch();  // whatever the flag, nothing owned: no hint
    Build();
    EXPECT_FALSE(Rig().fireButton->CanDisplayTapToSwitchTutorial());
    EXPECT_FALSE(Rig().tapToSwitchHint->ActiveSelf());
}

TEST_F(FireButtonTest, TheHintShowsUntilTheFirstSwitchWhichRemembersIt) {
    // Stored before Build, because the hint is already decided by the time Build returns. The rig
    // creates the hint inactive, so finding it active means the controller turned it on.
    BulletDatabase::SetBulletCount(BulletType::BIG, 1);
    GunRig& rig = Build();
    EXPECT_TRUE(rig.tapToSwitchHint->ActiveSelf());

    rig.switchButton->onClick.Invoke();
    StepFrames(1);
    EXPECT_TRUE(TutorialDatabase::HasTapToSwitch());
    // The hint is looked up by name after a frame, not through the rig's pointer, whose object may
    // be gone by then.
    EXPECT_TRUE(ObjectsNamed("TapToSwitch").empty());
    EXPECT_FALSE(rig.fireButton->CanDisplayTapToSwitchTutorial());
}

TEST_F(FireButtonTest, AimingWaitsWhileTheFireButtonIsHeld) {
    GunRig& rig = Build();
    DataState::GameState = GameState::IN_GAME;
    rig.fire->onPress.Invoke();
    EXPECT_TRUE(rig.fireButton->IsPressed());
    Drag(0.0f, 80.0f);
    EXPECT_NEAR(rig.pitchPivot->LocalEulerAngles().z, 15.0f, 1e-3f);

    rig.fire->onRelease.Invoke();
    EXPECT_FALSE(rig.fireButton->IsPressed());
    Drag(0.0f, 80.0f);
    // The same drag now takes the pitch from 15° to 7°: 80 pixels turn it by 8°, or 0.1° per pixel
    // at the rig's rotation speed of 1. While the button was held it stayed at 15°.
    EXPECT_NEAR(rig.pitchPivot->LocalEulerAngles().z, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace weaponstest
