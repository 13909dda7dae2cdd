// The fever gauge and what it changes on the fire button.

#include "weapons/fever_controller.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "tests/weapons/gun_rig.h"
#include "weapons/fire_button_controller.h"

namespace weaponstest {
namespace {

using namespace engine;

// The gauge colours are compared with exact equality below, so a channel that is one byte step off
// already fails.
const Color kYellow = Colors::FromBytes(255, 255, 50);
const Color kOrange = Colors::FromBytes(248, 160, 23);

using FeverTest = GunTest;

// Each kill adds 0.22. Four give 0.88 and leave the fever off; the fifth would give 1.10, which
// has to read as 1.0 and turn the fever on.
TEST_F(FeverTest, FiveKillsFillTheGaugeAndTurnTheFeverOnForGood) {
    GunRig& rig = Build();
    for (int kill = 0; kill < 4; ++kill) rig.fever->AddFeverValue(0.22f);
    EXPECT_NEAR(rig.gauge->fillAmount, 0.88f, 1e-5f);
    EXPECT_FALSE(rig.fever->IsEnable());
    EXPECT_EQ(rig.gauge->color, kYellow);
    EXPECT_TRUE(rig.switchButton->gameObject().ActiveSelf());
    EXPECT_FALSE(rig.circle->Enabled());

    rig.fever->AddFeverValue(0.22f);
    EXPECT_FLOAT_EQ(rig.gauge->fillAmount, 1.0f);
    EXPECT_TRUE(rig.fever->IsEnable());
    EXPECT_EQ(rig.gauge->color, kOrange);
    EXPECT_FALSE(rig.switchButton->gameObject().ActiveSelf());
    EXPECT_TRUE(rig.circle->Enabled());

    // Another kill while full: still on, and still one breathing animation.
    const size_t tweens = Engine().Tweens().ActiveCount();
    // The count taken just before is the baseline: a kill that started the breathing again would
    // raise it by one.
    rig.fever->AddFeverValue(0.22f);
    EXPECT_TRUE(rig.fever->IsEnable());
    EXPECT_EQ(Engine().Tweens().ActiveCount(), tweens);

    // Five seconds without a kill show that the fever does not run out by itself.
    StepSeconds(5.0);
    EXPECT_TRUE(rig.fever->IsEnable());
    // The breathing scales the circle's parent, not the circle. Where it stands after five seconds
    // is left open, so only its range from 1.1 to 1.3 is checked.
    const float breath = rig.circle->transform().Parent()->LocalScale().x;
    EXPECT_GE(breath, 1.1f - 1e-4f);
    EXPECT_LE(breath, 1.3f + 1e-4f);
}

TEST_F(FeverTest, ResetEmptiesTheGaugeStopsTheBreathingAndBringsTheSwitchBack) {
    GunRig& rig = Build();
    rig.fever->ResetFever();  // while off: the off display, nothing else
    EXPECT_FLOAT_EQ(rig.gauge->fillAmount, 0.0f);
    EXPECT_EQ(rig.gauge->color, kYellow);

    for (int kill = 0; kill < 5; ++kill) rig.fever->AddFeverValue(0.22f);
    // Gives the breathing time to move the scale, so that the reset has something to undo.
    StepSeconds(0.2);
    rig.fever->OnFeverUsed();
    EXPECT_FALSE(rig.fever->IsEnable());
    EXPECT_FLOAT_EQ(rig.gauge->fillAmount, 0.0f);
    EXPECT_EQ(rig.gauge->color, kYellow);
    EXPECT_TRUE(rig.switchButton->gameObject().ActiveSelf());
    // If a breathing tween were still alive after the reset, it would keep writing the scale and
    // the exact comparison with one would fail.
    StepSeconds(0.5);
    EXPECT_EQ(rig.circle->transform().Parent()->LocalScale(), Vec3::one);
}

TEST_F(FeverTest, WithoutAGaugeKillsChangeNothing) {
    GunRig& rig = Build();
    rig.fever->progressBar = nullptr;
    // Six kills would add up to 1.32, well past full, so only the absent gauge keeps the fever
    // off.
    for (int kill = 0; kill < 6; ++kill) rig.fever->AddFeverValue(0.22f);
    EXPECT_FALSE(rig.fever->IsEnable());
    EXPECT_TRUE(rig.switchButton->gameObject().ActiveSelf());
}

TEST_F(FeverTest, TheFeverDisplayPutsBackTheIconShownBeforeItsFirstRefresh) {
    GunRig& rig = Build();
    const auto before = std::make_shared<Sprite>();
    rig.buttonIcon->SetSprite(before);
    // Refreshing several times matters: an icon saved anew on each refresh could by then be the
    // fever's own, and turning the display off would put back the wrong one.
    for (int refresh = 0; refresh < 3; ++refresh) rig.fireButton->DisplayElementsUI(true);
    rig.fireButton->DisplayElementsUI(false);
    EXPECT_EQ(rig.buttonIcon->sprite, before);
    EXPECT_TRUE(rig.switchButton->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace weaponstest
