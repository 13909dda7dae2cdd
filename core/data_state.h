#pragma once
// The one game state of the process and the queries every component asks of it.
// Touched from the game thread only.

#include <cstdint>

#include "core/game_state.h"

namespace Assets::Scripts::Global {

class DataState {
public:
    DataState() = delete;

    /// The current state; assigned directly by whoever changes it. Survives scene loads.
    static inline Models::Enums::GameState GameState = Models::Enums::GameState::MAIN_MENU;

    static bool IsPlaying() { return GameState == Models::Enums::GameState::IN_GAME; }
    static bool IsMainMenu() { return GameState == Models::Enums::GameState::MAIN_MENU; }
    static bool IsWin() { return GameState == Models::Enums::GameState::WIN; }
    static bool IsLose() { return GameState == Models::Enums::GameState::LOSE; }
    static bool IsEndLevelMenu() { return GameState == Models::Enums::GameState::IS_END_LEVEL; }

    /// The stored level folded into the cycle 1..MAX_LEVEL (level 0 gives 0).
    static int32_t GetCurrentLoopLevel();
};

}  // namespace Assets::Scripts::Global
