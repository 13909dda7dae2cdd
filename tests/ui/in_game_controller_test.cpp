/*
 * Drives the in-game display through real frames and checks the start of play, the slide-in of the
 * top elements, the warning box and the small bullet cards. Most tests change the global game
 * state or call the display directly, step time, and then read anchors, scales and texts. The
 * times are chosen just before and just after a change is due, so they depend on the delays and
 * lengths of the tweens.
 */
#include "ui/in_game_controller.h"

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/player_controller.h"
#include "platform/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "ui/mini_card_controller.h"

namespace {

using namespace engine;
using Assets::Scripts::Controllers::UI::InGameController;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class InGameTest : public uitest::ScreensTest {
protected:
    InGameController& Display() { return *Scene().FindObjectOfType<InGameController>(true); }
    // The warning box is shown and hidden by scaling: 1 is fully shown and 0 is gone. Reading x is
    // enough to follow it.
    float BoxScale() { return Display().messageDisclaimer->transform().LocalScale().x; }
};

struct StartCase {
    int level;
    const char* name;
};

class InGameStartTest : public InGameTest, public ::testing::WithParamInterface<StartCase> {};

// A player without a camera pose has no camera move to wait for, so the state must change within
// the call; no frame is stepped in between.
TEST_P(InGameStartTest, WithoutACameraPosePlayBeginsAtOnce) {
    SetLevel(GetParam().level);
    Build({"Prefabs/UI/InGame"}, [](engine::Scene& scene) {
        scene.CreateObject("Player").AddComponent<PlayerController>();
    });
    Display().StartGame();
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
}

INSTANTIATE_TEST_SUITE_P(Levels, InGameStartTest,
                         ::testing::Values(StartCase{5, "Ordinary"}, StartCase{4, "Bonus"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(InGameTest, ShownEveryFrameTheTopElementsSlideInAndStay) {
    SetLevel(12);
    Build({"Prefabs/UI/InGame"});
    EXPECT_EQ(Display().levelText->text, "MISSION 12");
    // The test never calls Show itself. Setting the state is enough, because the display is shown
    // again in every frame that has this state.
    DataState::GameState = GameState::IN_GAME;
    StepSeconds(0.2);
    EXPECT_TRUE(Display().content->ActiveSelf());
    const float startX = Display().levelContainer->anchorMin.x;
    // Just 0.05 s after the slides begin, the container is still beyond the left edge.
    EXPECT_LT(startX, 0.0f) << "the slides begin 0.15 s after the call";
    // Every frame's slide starts from where the last ones left them: they close in.
    StepSeconds(1.0);
    EXPECT_GT(Display().levelContainer->anchorMin.x, 0.48f);
    StepSeconds(3.0);
    EXPECT_NEAR(Display().levelContainer->anchorMin.x, 0.5f, 1e-5f);
    EXPECT_NEAR(Display().stepIndicatorContainer->anchorMax.x, 0.5f, 1e-5f);
    EXPECT_NEAR(Display().remainingKills->anchorMin.y, 1.0f, 1e-5f);
    StepSeconds(1.0);  // the last slides end
    // Only the change in this number matters, since other tweens may be running as well. If Show
    // still started slides for elements already in place, the count would grow over the next ten
    // frames.
    const size_t running = Engine().Tweens().ActiveCount();
    StepFrames(10);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), running) << "no slides once they are in place";

    // A spot change hides every screen; the display comes back with the state.
    DataState::GameState = GameState::IS_CHANGING_SPOT;
    StepFrames(1);
    EXPECT_FALSE(Display().content->ActiveSelf());
    DataState::GameState = GameState::IN_GAME;
    StepFrames(1);
    EXPECT_TRUE(Display().content->ActiveSelf());
}

TEST_F(InGameTest, AWarningWithoutDurationStays) {
    SetLevel(5);
    Build({"Prefabs/UI/InGame"});
    // A duration of zero means no automatic hiding: the box is still at full size 3 s later.
    Display().DisplayWarningMessage("INCOMING!", 0.0f);
    EXPECT_EQ(Display().messageDisclaimer->GetComponentInChildren<Text>()->text, "INCOMING!");
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);

    // Here the argument is a delay before the box shrinks. After 0.4 s it is untouched, and after
    // 1.1 s in total it is gone.
    Display().HideWarningMessage(0.5f);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
}

TEST_F(InGameTest, AWarningWithADurationGoesThatLongAfterItGrewIn) {
    SetLevel(5);
    Build({"Prefabs/UI/InGame"});
    Display().DisplayWarningMessage("INCOMING!", 1.0f);
    // The shrinking is due at 0.5 + 1 = 1.5 s, so 1.4 s is just before it, and 2.1 s, after the
    // next step, is past its end.
    StepSeconds(1.4);  // grown in 0.5 s, waiting 1 s
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
}

TEST_F(InGameTest, MiniCardsShowTheCountAndIgnoreItWithoutALabel) {
    SetLevel(5);
    Build({"Prefabs/UI/InGame"});
    auto* salvo = Named<MiniCardController>("MiniCardSalvo");
    ASSERT_TRUE(salvo);
    salvo->SetBulletCount(0);
    EXPECT_EQ(salvo->bulletCountText->text, "x0");
    // Clears the card's reference to its label. The call after it has no expectation; the test
    // passes if it returns normally.
    salvo->bulletCountText.Reset();
    salvo->SetBulletCount(3);  // nothing to write to, nothing happens
}

}  // namespace
