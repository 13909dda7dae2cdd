#pragma once
// The level to play next, counting from 1 up to HIGHEST_LEVEL. Read and
// written straight through the preference store, never cached; a stored value
// outside the range is repaired to the nearest level (see StoredCount).

#include <cstdint>

namespace engine {
class PrefsTransaction;
}

class LevelDatabase {
public:
    LevelDatabase() = delete;

    /// The last level the game counts to: a win there stays there.
    static constexpr int32_t HIGHEST_LEVEL = 999999;

    /// 1 on a fresh install.
    static int32_t GetCurrentLevel();
    static void SetCurrentLevel(int32_t level);
    /// The same write as part of a player action's transaction.
    static void SetCurrentLevel(engine::PrefsTransaction& save, int32_t level);
    /// The level after a win at `level`, held at HIGHEST_LEVEL.
    static int32_t NextLevel(int32_t level);
};
