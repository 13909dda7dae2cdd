// The generated spot triggers with the real truck: in the built Level2 the
// truck leaves its first spot, drives the route and comes to rest at the
// waypoint of its second spot, where the level checks expect it to fire from
// (0.4 m past it when this was written).

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_handlers.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene_manager.h"
#include "tests/support/engine_test.h"
#include "weapons/truck_artillery_controller.h"

namespace author {
namespace {

using Assets::Scripts::Global::DataState;

class LevelDriveTest : public testsupport::EngineTest {};

TEST_F(LevelDriveTest, TruckStopsAtTheSecondSpotOfLevel2) {
    engine::PlayerPrefs::SetInt("CurrentLevel", 2);
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    DataState::GameState = Assets::Scripts::Models::Enums::GameState::IN_GAME;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level2"));
    StepFrames(5);
    auto* truck = Scene().FindObjectOfType<TruckArtilleryController>();
    ASSERT_NE(truck, nullptr);
    // Level 2 starts at waypoint 1 of its route, (-68, -110), and stops next at waypoint 3, (-66, 50).
    EXPECT_NEAR(truck->transform().Position().x, -68.0f, 0.5f);
    EXPECT_NEAR(truck->transform().Position().z, -110.0f, 0.5f);
    truck->NextStep();
    for (int i = 0; i < 60 * 40 && truck->GetTargetStep() != 2; ++i) StepFrames(1);
    StepSeconds(2.0);
    ASSERT_EQ(truck->GetTargetStep(), 2);
    EXPECT_FALSE(truck->CanMove());
    EXPECT_NEAR(truck->transform().Position().x, -66.0f, 1.0f);
    EXPECT_NEAR(truck->transform().Position().z, 50.0f, 1.0f);
    DataState::GameState = Assets::Scripts::Models::Enums::GameState::MAIN_MENU;
}

}  // namespace
}  // namespace author
