/*
 * Follows the two hints of the tutorial through its step index: 0 shows the first, 1 the second,
 * and higher values show neither. GoToNextStep stands for a shot and adds one, while Hide stands
 * for aiming and acts according to the step reached. Level 1 is the one tested with hints; on
 * level 2 the same calls change nothing.
 */
#include "ui/tutorial_controller.h"

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "tests/ui/screens_test.h"

namespace {

using namespace engine;

class TutorialTest : public uitest::ScreensTest {
protected:
    TutorialController& Tutorial() { return *Scene().FindObjectOfType<TutorialController>(true); }
    bool First() { return Tutorial().step1->gameObject().ActiveSelf(); }
    bool Second() { return Tutorial().step2->gameObject().ActiveSelf(); }
};

TEST_F(TutorialTest, LevelOneShowsTheFirstHintUntilTheFirstShotThenTheSecond) {
    SetLevel(1);
    Build({"Prefabs/UI/InGame"});
    Tutorial().Show();
    EXPECT_TRUE(First());
    EXPECT_FALSE(Second());

    Tutorial().Hide();  // aiming before the first shot keeps the first hint
    EXPECT_EQ(Tutorial().GetStepIndex(), 0);
    EXPECT_TRUE(First());

    Tutorial().GoToNextStep();
    EXPECT_EQ(Tutorial().GetStepIndex(), 1);
    EXPECT_FALSE(First());
    EXPECT_TRUE(Second());

    // Hiding at step 1 jumps to 10, which tells this ending apart from the 2 reached by shooting
    // twice.
    Tutorial().Hide();  // the next aim ends the tutorial
    EXPECT_EQ(Tutorial().GetStepIndex(), 10);
    EXPECT_FALSE(First());
    EXPECT_FALSE(Second());
}

TEST_F(TutorialTest, TwoShotsInARowEndTheHintsToo) {
    SetLevel(1);
    Build({"Prefabs/UI/InGame"});
    Tutorial().GoToNextStep();
    Tutorial().GoToNextStep();
    EXPECT_EQ(Tutorial().GetStepIndex(), 2);
    EXPECT_FALSE(First());
    EXPECT_FALSE(Second());
}

// The shots come both before and after Hide, so neither order may move the index off 0.
TEST_F(TutorialTest, OtherLevelsShowNoHint) {
    SetLevel(2);
    Build({"Prefabs/UI/InGame"});
    Tutorial().Show();
    Tutorial().GoToNextStep();
    Tutorial().Hide();
    Tutorial().GoToNextStep();
    EXPECT_EQ(Tutorial().GetStepIndex(), 0);
    EXPECT_FALSE(First());
    EXPECT_FALSE(Second());
}

}  // namespace
