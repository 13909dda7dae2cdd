// The game manager: one screen per state, the win and lose sequences (and
// their double calls), the gravity and the level data.

#include "core/game_manager.h"

#include <gtest/gtest.h>

#include "core/constants.h"
#include "core/data_level.h"
#include "core/data_state.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "core/money_database.h"
#include "platform/audio/haptics.h"
#include "platform/game_object.h"
#include "platform/physics/physics.h"
#include "tests/core/level_scene.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"

namespace coretest {
namespace {

using namespace engine;
using Assets::Scripts::Global::Constants;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

/// Which screens show their content: main menu, in-game, win, lose.
std::array<bool, 4> Shown(const LevelScene& level) {
    return {level.mainMenuContent->ActiveSelf(), level.inGameContent->ActiveSelf(),
            level.winContent->ActiveSelf(), level.loseContent->ActiveSelf()};
}

// A state and the screens expected for it, in the order Shown returns them: main menu, in-game,
// win, lose.
struct StateCase {
    GameState state;
    std::array<bool, 4> shown;
};

class GameManagerStateTest : public LevelSceneTest,
                             public ::testing::WithParamInterface<StateCase> {};

TEST_P(GameManagerStateTest, ShowsTheScreenOfTheStateAndHidesTheOthers) {
    LevelScene& level = Build();
    // The state is written directly, without Win or Lose, so the screens have to follow it during
    // the stepped frames.
    DataState::GameState = GetParam().state;
    StepFrames(2);
    EXPECT_EQ(Shown(level), GetParam().shown);
    // The screens' own objects stay active whatever shows.
    EXPECT_TRUE(level.mainMenu->gameObject().ActiveSelf());
    EXPECT_TRUE(level.lose->gameObject().ActiveSelf());
}

// Four states show exactly one screen each. The other five, the transitions among them, show none,
// so a screen left visible by mistake fails its case.
INSTANTIATE_TEST_SUITE_P(
    States, GameManagerStateTest,
    ::testing::Values(StateCase{GameState::MAIN_MENU, {true, false, false, false}},
                      StateCase{GameState::IN_GAME, {false, true, false, false}},
                      StateCase{GameState::WIN, {false, false, true, false}},
                      StateCase{GameState::LOSE, {false, false, false, true}},
                      StateCase{GameState::IS_CHANGING_SPOT, {false, false, false, false}},
                      StateCase{GameState::IS_WINNING, {false, false, false, false}},
                      StateCase{GameState::IS_LOSING, {false, false, false, false}},
                      StateCase{GameState::TUTORIAL, {false, false, false, false}},
                      StateCase{GameState::IS_END_LEVEL, {false, false, false, false}}));

using GameManagerTest = LevelSceneTest;

TEST_F(GameManagerTest, SetsTheGameGravityAtCreation) {
    // Starts from a known value, so gravity left by an earlier test cannot pass for what Build
    // sets.
    Physics::SetGravity({0.0f, -9.81f, 0.0f});
    Build();
    EXPECT_EQ(Physics::Gravity(), Constants::GRAVITY);
}

// Win is called twice with a delay of one second. Each call pulses at once, but the win must count
// only once: the level moves from 1 to 2, where a second count would give 3.
TEST_F(GameManagerTest, WinPulsesAndShowsTheWinScreenAfterItsDelayOnce) {
    LevelScene& level = Build();
    DataState::GameState = GameState::IN_GAME;
    Haptics::ClearRecord();
    level.gameManager->Win(1.0f);
    level.gameManager->Win(1.0f);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    // An assertion rather than an expectation, because back() on an empty record would be
    // undefined.
    ASSERT_EQ(Haptics::Record().size(), 2u);
    EXPECT_EQ(Haptics::Record().back().type, HapticType::Success);

    // At 0.9 seconds the delay is still running, so the state is IS_WINNING and no screen shows;
    // the next step reaches 1.1 seconds, past it.
    StepSeconds(0.9);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    EXPECT_EQ(Shown(level), (std::array<bool, 4>{false, false, false, false}));
    StepSeconds(0.2);
    EXPECT_EQ(DataState::GameState, GameState::WIN);
    EXPECT_EQ(Shown(level), (std::array<bool, 4>{false, false, true, false}));
    // Both delayed actions ran; the second found the level already won.
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 2);
    EXPECT_GT(MoneyDatabase::GetMoney(), 0);
}

TEST_F(GameManagerTest, LoseTwiceWithinASecondSetsTheLoseScreenUpOnce) {
    LevelScene& level = Build();
    DataState::GameState = GameState::IN_GAME;
    Haptics::ClearRecord();
    level.gameManager->Lose();
    StepSeconds(0.5);
    level.gameManager->Lose();
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
    // Both calls pulse, even though the second arrives while the first loss is still waiting.
    ASSERT_EQ(Haptics::Record().size(), 2u);
    EXPECT_EQ(Haptics::Record().front().type, HapticType::Failure);

    StepSeconds(0.55);
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    EXPECT_EQ(Shown(level), (std::array<bool, 4>{false, false, false, true}));
    StepSeconds(0.5);  // the second action finds the level already lost
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    EXPECT_EQ(Shown(level), (std::array<bool, 4>{false, false, false, true}));
}

// The win at 0 is due at 1.0 seconds and the loss at 0.5 is due at 1.5. Neither cancels the other,
// so the state passes through WIN at 1.05 seconds and settles on LOSE by 1.55.
TEST_F(GameManagerTest, ALossDuringTheWinDelayEndsOnTheLoseScreen) {
    LevelScene& level = Build();
    DataState::GameState = GameState::IN_GAME;
    level.gameManager->Win(1.0f);
    StepSeconds(0.5);
    level.gameManager->Lose();
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);

    StepSeconds(0.55);  // the waiting win still runs
    EXPECT_EQ(DataState::GameState, GameState::WIN);
    StepSeconds(0.5);  // and the loss, a second after it came, has the last word
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    EXPECT_EQ(Shown(level), (std::array<bool, 4>{false, false, false, true}));
}

TEST_F(GameManagerTest, BuildsTheLevelDataOnceAndKeepsItForTheScene) {
    // Stored before the scene is built, so that the level data is made for level 7.
    LevelDatabase::SetCurrentLevel(7);
    LevelScene& level = Build();
    auto& manager = *level.gameManager;
    Assets::Scripts::Models::DataLevel* first = &manager.GetDataLevel();
    // Compares addresses, not contents: a record rebuilt with equal values would still fail.
    for (int call = 0; call < 100; ++call) ASSERT_EQ(&manager.GetDataLevel(), first);
    // The manager's record is the very object the shared cache holds, not a copy of it.
    EXPECT_EQ(first, Assets::Scripts::Utils::LevelHandlers::GetDataLevel().get());
    EXPECT_EQ(first->numLevel, 7);

    // The way back to the loading scene forgets the cache; this scene keeps its record.
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    // With the cache reset and level 8 stored, a fresh lookup by the manager would show up as
    // another address or as number 8.
    LevelDatabase::SetCurrentLevel(8);
    EXPECT_EQ(&manager.GetDataLevel(), first);
    EXPECT_EQ(manager.GetDataLevel().numLevel, 7);
}

TEST_F(GameManagerTest, DelayTaskRunsItsActionAfterTheGameTimeHasPassed) {
    LevelScene& level = Build();
    int runs = 0;
    level.gameManager->DelayTask(0.5f, [&] { ++runs; });
    // An empty action must be accepted. It falls due together with the counting one, and calling
    // it unchecked would throw std::bad_function_call.
    level.gameManager->DelayTask(0.5f, {});
    // The checks stand on either side of the 0.5 second delay, at 0.45 and 0.55 seconds.
    StepSeconds(0.45);
    EXPECT_EQ(runs, 0);
    StepSeconds(0.1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace coretest
