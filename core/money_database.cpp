/*
 * Keeps the player's money under one preference key, reading and writing it directly with no
 * cached copy.
 */
#include "core/money_database.h"

#include "core/constants.h"
#include "platform/prefs/player_prefs.h"

using Assets::Scripts::Global::Constants;

int32_t MoneyDatabase::GetMoney() {
    return engine::PlayerPrefs::GetInt(Constants::MONEY_AMOUNT_KEY, 0);
}

void MoneyDatabase::SetMoney(int32_t count) {
    engine::PlayerPrefs::SetInt(Constants::MONEY_AMOUNT_KEY, count);
}
