#pragma once
// The process-wide game state: which menu is on screen and which components
// do their per-frame work. Never persisted; the numbers matter only in-process.

#include <cstdint>

namespace Assets::Scripts::Models::Enums {

enum class GameState : int32_t {
    MAIN_MENU = 0,
    IN_GAME = 1,
    WIN = 2,
    LOSE = 3,
    TUTORIAL = 4,  // nothing enters it; all menus hide while it is current
    IS_LOSING = 5,
    IS_END_LEVEL = 6,  // nothing enters it; IsEndLevelMenu tests for it
    IS_WINNING = 7,
    IS_CHANGING_SPOT = 8,
};

}  // namespace Assets::Scripts::Models::Enums
