/*
 * Fills the level record one shell kind at a time and sums the live counts afresh on each request.
 */
#include "core/data_level.h"

#include <utility>

namespace Assets::Scripts::Models {

DataLevel::DataLevel(int32_t numL) : numLevel(numL) {}

void DataLevel::AddBullet(Bullet bullet) {
    bullets.push_back(std::move(bullet));
}

int32_t DataLevel::GetBulletsCount() const {
    int32_t total = 0;
    for (const Bullet& bullet : bullets) total += bullet.bulletsCount;
    return total;
}

}  // namespace Assets::Scripts::Models
