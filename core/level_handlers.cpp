/*
 * Turns stored progress into the level record and caches it in a static pointer. Later changes to
 * the stored level or shell counts do not reach a cached record; only ResetInstance followed by
 * another request picks them up.
 */
#include "core/level_handlers.h"

#include "core/bullet_database.h"
#include "core/data_state.h"
#include "core/level_database.h"

namespace Assets::Scripts::Utils {

std::shared_ptr<Models::DataLevel> LevelHandlers::GetDataLevel() {
    if (_instance) return _instance;
    const int32_t level = LevelDatabase::GetCurrentLevel();
    const int32_t loopLevel = Global::DataState::GetCurrentLoopLevel();

    // The record keeps the stored level while the choices use the folded one: stored level 24
    // folds to 4, a bonus level with three spots.
    auto data = std::make_shared<Models::DataLevel>(level);
    data->isBonusLevel = IsBonusLoopLevel(loopLevel);
    // Shells, with the level from which the shop offers each kind. CLASSIC is
    // not counted: the gun never uses it up.
    data->AddBullet(Bullet(BulletType::CLASSIC, 10, 0));
    data->AddBullet(
        Bullet(BulletType::SALVE, BulletDatabase::GetBulletCount(BulletType::SALVE), 3));
    data->AddBullet(Bullet(BulletType::FAST, BulletDatabase::GetBulletCount(BulletType::FAST), 7));
    data->AddBullet(Bullet(BulletType::BIG, BulletDatabase::GetBulletCount(BulletType::BIG), 11));
    data->stepCount = StepCountFor(level, loopLevel);
    _instance = std::move(data);
    return _instance;
}

void LevelHandlers::ResetInstance() {
    _instance.reset();
}

int32_t LevelHandlers::StepCountFor(int32_t level, int32_t loopLevel) {
    switch (loopLevel) {
        case 0:
        case 5:
        case 10:
        case 15:
        case 20:
            return 1;
        case 1:
            // Later passes differ: stored level 21 also folds to 1 but gets two spots.
            return level == 1 ? 1 : 2;
        case 2:
        case 3:
        case 6:
        case 8:
        case 16:
            return 2;
        default:
            return 3;
    }
}

bool LevelHandlers::IsBonusLoopLevel(int32_t loopLevel) {
    return (loopLevel + 1) % 5 == 0;
}

}  // namespace Assets::Scripts::Utils
