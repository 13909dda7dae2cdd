/*
 * Holds money at 0 or more on every path: a read repairs the stored entry, a write raises a
 * negative count to 0, and a sum is clamped before it is returned.
 */
#include "core/money_database.h"

#include <algorithm>
#include <limits>

#include "core/constants.h"
#include "core/stored_count.h"
#include "platform/prefs/player_prefs.h"

using Assets::Scripts::Global::Constants;

namespace {
constexpr int32_t kMostMoney = std::numeric_limits<int32_t>::max();
}  // namespace

int32_t MoneyDatabase::GetMoney() {
    return StoredCount::Read(Constants::MONEY_AMOUNT_KEY, 0, 0, kMostMoney);
}

void MoneyDatabase::SetMoney(int32_t count) {
    engine::PrefsTransaction save;
    SetMoney(save, count);
    save.Commit();
}

void MoneyDatabase::SetMoney(engine::PrefsTransaction& save, int32_t count) {
    save.SetInt(Constants::MONEY_AMOUNT_KEY, std::max(count, 0));
}

// Touches no store. Overspending is hidden, as Add(30, -50) gives 0, so a caller has to compare
// price and money first.
int32_t MoneyDatabase::Add(int32_t money, int32_t amount) {
    return StoredCount::AddSaturated(money, amount, 0, kMostMoney);
}
