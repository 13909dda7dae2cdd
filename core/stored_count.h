#pragma once
// Reading a count of the player's progress (level, money, shells, upgrade
// levels) through its type and range. A stored entry that is not a sound
// value of its range (another kind, out of range, text that is no number) is
// logged, kept under "<key>.repaired-<time>" so nothing is lost, and replaced
// in the store by the nearest sound value, so the game always starts.

#include <cstdint>
#include <string_view>

class StoredCount {
public:
    StoredCount() = delete;

    /// The stored value of `key` in [min, max]; `absent` when there is none.
    static int32_t Read(std::string_view key, int32_t absent, int32_t min, int32_t max);

    /// a + b, held to [min, max] instead of wrapping.
    static int32_t AddSaturated(int32_t a, int32_t b, int32_t min, int32_t max);
};
