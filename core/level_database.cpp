/*
 * Reads and writes the stored level number under one preference key, passing the value through
 * without any range check.
 */
#include "core/level_database.h"

#include "core/constants.h"
#include "platform/prefs/player_prefs.h"

using Assets::Scripts::Global::Constants;

int32_t LevelDatabase::GetCurrentLevel() {
    return engine::PlayerPrefs::GetInt(Constants::CURRENT_LEVEL_KEY, 1);
}

void LevelDatabase::SetCurrentLevel(int32_t level) {
    engine::PlayerPrefs::SetInt(Constants::CURRENT_LEVEL_KEY, level);
}
