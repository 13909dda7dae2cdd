#pragma once
// How many special shells of each kind the player owns, one preference entry
// per kind ("BulletType0" … "BulletType3"). CLASSIC shells are not counted:
// its entry is never written.

#include <cstdint>
#include <string>

#include "weapons/bullet_type.h"

namespace engine {
class PrefsTransaction;
}

class BulletDatabase {
public:
    BulletDatabase() = delete;

    /// 0 when nothing is stored; never negative (see StoredCount).
    static int32_t GetBulletCount(BulletType bulletType);
    static void SetBulletCount(BulletType bulletType, int32_t value);
    /// The same write as part of a player action's transaction.
    static void SetBulletCount(engine::PrefsTransaction& save, BulletType bulletType,
                               int32_t value);

    /// The slot of a kind in the entry names: CLASSIC 0, SALVE 1, FAST 2, BIG 3;
    /// any value outside BIG..SALVE shares CLASSIC's slot.
    static int32_t GetIndexByBulletType(BulletType bulletType);

private:
    static std::string KeyOf(BulletType bulletType);
};
