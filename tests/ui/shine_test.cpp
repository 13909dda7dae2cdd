/*
 * Builds a canvas with one button by hand and measures where the shine's sweep image stands before
 * and during its first pass. Positions are in screen pixels, so lengths set on the elements count
 * double under the canvas scale.
 */
#include "ui/shine.h"

#include <gtest/gtest.h>

#include "platform/input/input_state.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;
using Assets::Scripts::Utils::Shine;

class ShineTest : public testsupport::EngineTest {};

// Half the element plus half the sweep is 100 + 25 = 125 units, or 250 pixels at scale 2, so the
// sweep starts just clear of the left edge. Moving 450 brings its centre to +200, the right edge.
TEST_F(ShineTest, TheSweepStartsLeftOfTheElementAndEndsOnItsRightEdge) {
    // A canvas at scale 2 (a 2160-pixel-wide screen), an element 200 wide and
    // the game's 50-wide sweep.
    Engine().Input().SetScreenSize(2160, 3840);
    Shine* shine = nullptr;
    {
        engine::Scene::BuildScope building(Scene());
        GameObject& root = Scene().CreateObject("Canvas");
        root.AddComponent<Canvas>();
        root.transform().SetLocalScale(Vector3(2.0f));
        GameObject& element = Scene().CreateObject("Button", &root.transform());
        element.AddComponent<RectTransform>()->sizeDelta = {200.0f, 120.0f};
        shine = element.AddComponent<Shine>();
    }
    StepFrames(1);
    Image* sweep = shine->GetShine();
    ASSERT_TRUE(sweep);
    const float centre = shine->transform().Position().x;
    EXPECT_NEAR(sweep->transform().Position().x, centre - 250.0f, 1e-3f);

    // The pass is linear: 450 to the right over 0.65 s, after a pause of 1.5 s.
    const double created = Time::timeAsDouble();
    StepSeconds(1.0);
    EXPECT_NEAR(sweep->transform().Position().x, centre - 250.0f, 1e-3f) << "still waiting";
    StepSeconds(0.9);
    // About 1.9 s have passed, so the pass is some 0.4 s old: 0.4 / 0.65 of 450 is about 277
    // pixels. The bounds below make sure the sample falls inside the pass, where the linear
    // formula holds.
    const double intoPass = Time::timeAsDouble() - created - 1.5;
    ASSERT_GT(intoPass, 0.3);
    ASSERT_LT(intoPass, 0.65);
    EXPECT_NEAR(sweep->transform().Position().x, centre - 250.0f + 450.0f * float(intoPass / 0.65),
                0.5f);
}

}  // namespace
