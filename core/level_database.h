#pragma once
// The level to play next, counting from 1 without upper bound. Read and written
// straight through the preference store, never cached.

#include <cstdint>

class LevelDatabase {
public:
    LevelDatabase() = delete;

    /// 1 on a fresh install.
    static int32_t GetCurrentLevel();
    static void SetCurrentLevel(int32_t level);
};
