#pragma once
// A shell kind as the player owns it: how many, what one costs, from which
// level the shop offers it, the resource it is made from and its speed factor.
// The level data holds one record per kind; firing and buying change the count
// in the record and in the store together.

#include <cstdint>
#include <string>

#include "weapons/bullet_type.h"

namespace engine {
class PrefsTransaction;
}

class Bullet {
public:
    /// The name, speed and price follow from the type (kinds other than BIG
    /// and FAST take CLASSIC's).
    Bullet(BulletType t, int32_t bulletsC, int32_t levelR);

    BulletType type;
    int32_t bulletsCount;
    int32_t price;
    int32_t levelRequired;
    /// Completes the resource path "Prefabs/Bullets/bullet-" + name.
    std::string name;
    float speed;

    std::string GetName() const;
    float CalculateSpeed() const;
    int32_t GetPrice() const;

    /// One shell fired: the count drops by one and is stored.
    void ConsumeBullet();
    /// One shell bought: the count grows by one and is stored.
    void AddBullet();
    /// The same, the count written as part of a purchase's transaction.
    void AddBullet(engine::PrefsTransaction& save);
};
