#pragma once
// The player's money, straight through the preference store: never below 0
// (a stored negative amount is repaired, see StoredCount); sums saturate at
// the int limit instead of wrapping.

#include <cstdint>

namespace engine {
class PrefsTransaction;
}

class MoneyDatabase {
public:
    MoneyDatabase() = delete;

    /// 0 on a fresh install.
    static int32_t GetMoney();
    static void SetMoney(int32_t count);
    /// The same write as part of a player action's transaction.
    static void SetMoney(engine::PrefsTransaction& save, int32_t count);
    /// money + amount (amount may be negative), held to 0 … the int limit.
    static int32_t Add(int32_t money, int32_t amount);
};
