/*
 * Maps a shell kind to its preference entry and reads or writes the count there, unchecked and
 * uncached.
 */
#include "core/bullet_database.h"

#include "platform/prefs/player_prefs.h"

int32_t BulletDatabase::GetBulletCount(BulletType bulletType) {
    return engine::PlayerPrefs::GetInt(KeyOf(bulletType), 0);
}

void BulletDatabase::SetBulletCount(BulletType bulletType, int32_t value) {
    engine::PlayerPrefs::SetInt(KeyOf(bulletType), value);
}

int32_t BulletDatabase::GetIndexByBulletType(BulletType bulletType) {
    const auto value = static_cast<int32_t>(bulletType);
    // Reverses the enum order: SALVE is 3, so 4 - 3 = 1, and BIG is 1, giving 3.
    return value >= 1 && value <= 3 ? 4 - value : 0;
}

std::string BulletDatabase::KeyOf(BulletType bulletType) {
    return "BulletType" + std::to_string(GetIndexByBulletType(bulletType));
}
