/*
 * Keeps shell counts as integer preferences; reads and writes both name their entry through KeyOf,
 * so a kind's count is found where it was put.
 */
#include "core/bullet_database.h"

#include <algorithm>
#include <limits>

#include "core/stored_count.h"
#include "platform/prefs/player_prefs.h"

int32_t BulletDatabase::GetBulletCount(BulletType bulletType) {
    return StoredCount::Read(KeyOf(bulletType), 0, 0, std::numeric_limits<int32_t>::max());
}

void BulletDatabase::SetBulletCount(BulletType bulletType, int32_t value) {
    engine::PrefsTransaction save;
    SetBulletCount(save, bulletType, value);
    save.Commit();
}

// Leaves the commit to the caller, so the count can go in with the action's other writes.
void BulletDatabase::SetBulletCount(engine::PrefsTransaction& save, BulletType bulletType,
                                    int32_t value) {
    // A negative count is stored as 0, matching the lower bound used when reading.
    save.SetInt(KeyOf(bulletType), std::max(value, 0));
}

int32_t BulletDatabase::GetIndexByBulletType(BulletType bulletType) {
    const auto value = static_cast<int32_t>(bulletType);
    // Slots run opposite to the enum: SALVE, 3, gives 4 - 3 = 1 and BIG, 1, gives 3. Changing this
    // would orphan counts already stored.
    return value >= 1 && value <= 3 ? 4 - value : 0;
}

std::string BulletDatabase::KeyOf(BulletType bulletType) {
    return "BulletType" + std::to_string(GetIndexByBulletType(bulletType));
}
