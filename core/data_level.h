#pragma once
// What the code decides about the level being played: its stored number, the
// bonus flag (drone instead of truck), the number of firing spots and the
// shell kinds with their live counts. Built once per level scene by LevelHandlers.

#include <cstdint>
#include <vector>

#include "weapons/bullet.h"

namespace Assets::Scripts::Models {

class DataLevel {
public:
    explicit DataLevel(int32_t numL);

    bool isBonusLevel = false;
    /// The stored level, not folded into the cycle.
    int32_t numLevel = 0;
    int32_t stepCount = 0;
    /// In the order CLASSIC, SALVE, FAST, BIG. Complete once the record is
    /// built, so references to its elements stay valid for the record's life.
    std::vector<Bullet> bullets;

    void AddBullet(Bullet bullet);
    /// Shells of every kind together.
    int32_t GetBulletsCount() const;
};

}  // namespace Assets::Scripts::Models
