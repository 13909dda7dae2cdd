/*
 * Keeps the level number inside 1 to HIGHEST_LEVEL on both sides: a read repairs the stored entry
 * and a write clamps its argument, so callers may pass an unchecked level.
 */
#include "core/level_database.h"

#include <algorithm>

#include "core/constants.h"
#include "core/stored_count.h"
#include "platform/prefs/player_prefs.h"

using Assets::Scripts::Global::Constants;

int32_t LevelDatabase::GetCurrentLevel() {
    return StoredCount::Read(Constants::CURRENT_LEVEL_KEY, 1, 1, HIGHEST_LEVEL);
}

void LevelDatabase::SetCurrentLevel(int32_t level) {
    engine::PrefsTransaction save;
    SetCurrentLevel(save, level);
    save.Commit();
}

void LevelDatabase::SetCurrentLevel(engine::PrefsTransaction& save, int32_t level) {
    save.SetInt(Constants::CURRENT_LEVEL_KEY, std::clamp(level, 1, HIGHEST_LEVEL));
}

// Only computes; the new level counts once it is passed to SetCurrentLevel.
int32_t LevelDatabase::NextLevel(int32_t level) {
    return StoredCount::AddSaturated(level, 1, 1, HIGHEST_LEVEL);
}
