/*
 * Checks the frame drawn on screen around a target in the world: it sits at the target's projected
 * position during play, holds still outside play and disappears once the target dies. The fixture
 * builds the in-game display, a camera and one target together, and the tests then change the
 * static game state and step frames to let the controller react.
 */
#include "ui/target_cadre_controller.h"

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "enemies/destructible_controller.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "tests/ui/screens_test.h"
#include "ui/in_game_controller.h"

namespace {

using namespace engine;
using Assets::Scripts::Controllers::UI::InGameController;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class TargetCadreTest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        SetLevel(5);
        // Camera and target are added inside the build, so they exist alongside the display when
        // the components wake.
        Build({"Prefabs/UI/InGame"}, [this](engine::Scene& scene) {
            GameObject& view = scene.CreateObject("Main Camera");
            view.SetTag("MainCamera");
            _camera = view.AddComponent<Camera>();
            GameObject& target = scene.CreateObject("Target");
            target.transform().SetPosition({3.0f, 1.0f, 30.0f});
            _destructible = target.AddComponent<DestructibleController>();
            _cadre = target.AddComponent<TargetCadreController>();
        });
    }
    GameObject& Frame() { return *_cadre->GetCadre(); }
    // The expected place is worked out afresh from the target's present position, so it stays
    // right if the target moves.
    Vector3 Projected() { return _camera->WorldToScreenPoint(_cadre->transform().Position()); }

    Camera* _camera = nullptr;
    DestructibleController* _destructible = nullptr;
    TargetCadreController* _cadre = nullptr;
};

TEST_F(TargetCadreTest, TheFrameFollowsItsTargetDuringPlayOnly) {
    ASSERT_TRUE(_cadre->GetCadre());
    auto* display = Scene().FindObjectOfType<InGameController>(true);
    EXPECT_EQ(Frame().transform().Parent(), &display->transform())
        << "beside the display's content";

    DataState::GameState = GameState::IN_GAME;
    StepFrames(1);
    EXPECT_TRUE(Frame().ActiveSelf());
    EXPECT_NEAR(Frame().transform().Position().x, Projected().x, 1e-3f);
    EXPECT_NEAR(Frame().transform().Position().y, Projected().y, 1e-3f);

    // Outside play it stays where it was.
    DataState::GameState = GameState::IS_CHANGING_SPOT;
    // Taken before the target moves and compared two frames later: a frame that still followed
    // would have left this point.
    const Vector3 held = Frame().transform().Position();
    _cadre->transform().SetPosition({-6.0f, 2.0f, 25.0f});
    StepFrames(2);
    EXPECT_EQ(Frame().transform().Position(), held);
}

// Going to the menu and back into play is the risky part, because play is the state in which a
// live target's frame is shown. Five frames give a wrongly revived frame time to appear.
TEST_F(TargetCadreTest, TheFrameOfADeadTargetIsHiddenForGood) {
    DataState::GameState = GameState::IN_GAME;
    StepFrames(1);
    // The frame must be seen first, or finding it hidden after the death would prove nothing.
    ASSERT_TRUE(Frame().ActiveSelf());
    _destructible->Die(true);
    StepFrames(1);
    EXPECT_FALSE(Frame().ActiveSelf());
    DataState::GameState = GameState::MAIN_MENU;
    StepFrames(1);
    DataState::GameState = GameState::IN_GAME;
    StepFrames(5);
    EXPECT_FALSE(Frame().ActiveSelf());
}

}  // namespace
