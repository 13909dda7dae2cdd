/*
 * Checks how DataState folds the stored level into a repeating cycle of 20 and how its state
 * queries answer. The level cases go through LevelDatabase, while the query test sets the static
 * GameState directly.
 */
#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_database.h"
#include "tests/support/engine_test.h"

namespace {

using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class DataStateTest : public testsupport::EngineTest {};

TEST_F(DataStateTest, LoopLevelFoldsTheStoredLevelIntoTheCycle) {
    struct Case {
        int level;
        int loop;
    };
    // The expected values follow (level - 1) % 20 + 1 once the level is raised to at least 1: 40
    // gives 39 % 20 + 1 = 20, and 41 gives 40 % 20 + 1 = 1.
    for (const Case c : {Case{0, 1},  // a level below 1 is stored as 1
                         {1, 1},
                         {19, 19},
                         {20, 20},
                         {21, 1},
                         {22, 2},
                         {40, 20},
                         {41, 1},
                         {60, 20},
                         {-3, 1}}) {
        LevelDatabase::SetCurrentLevel(c.level);
        EXPECT_EQ(DataState::GetCurrentLoopLevel(), c.loop) << "level " << c.level;
    }
}

TEST_F(DataStateTest, FreshInstallIsLoopLevelOne) {
    EXPECT_EQ(DataState::GetCurrentLoopLevel(), 1);
}

TEST_F(DataStateTest, QueriesMatchOnlyTheirState) {
    // The state is static and outlives this test, so it is put back at the end; EXPECT checks
    // carry on after a failure, so the restore is still reached.
    const GameState saved = DataState::GameState;
    DataState::GameState = GameState::IS_CHANGING_SPOT;
    EXPECT_FALSE(DataState::IsPlaying());
    EXPECT_FALSE(DataState::IsMainMenu());
    DataState::GameState = GameState::IN_GAME;
    EXPECT_TRUE(DataState::IsPlaying());
    DataState::GameState = GameState::IS_END_LEVEL;
    EXPECT_TRUE(DataState::IsEndLevelMenu());
    EXPECT_FALSE(DataState::IsWin() || DataState::IsLose());
    DataState::GameState = saved;
}

}  // namespace
