#pragma once
// The player's money, straight through the preference store. Callers keep it in
// range: a negative amount is stored as given.

#include <cstdint>

class MoneyDatabase {
public:
    MoneyDatabase() = delete;

    /// 0 on a fresh install.
    static int32_t GetMoney();
    static void SetMoney(int32_t count);
};
