/*
 * Derives a shell record's name, speed factor and price from its type once, at construction, and
 * keeps the count of shells in step with BulletDatabase. A count change goes to the member first
 * and the new total is then written out, so the record and the store hold the same number.
 */
#include "weapons/bullet.h"

#include "core/bullet_database.h"
#include "core/constants.h"
#include "platform/prefs/player_prefs.h"

using Assets::Scripts::Global::Constants;

Bullet::Bullet(BulletType t, int32_t bulletsC, int32_t levelR)
    : type(t), bulletsCount(bulletsC), price(0), levelRequired(levelR), speed(0.0f) {
    name = GetName();
    speed = CalculateSpeed();
    price = GetPrice();
}

std::string Bullet::GetName() const {
    switch (type) {
        case BulletType::BIG:
            return "big";
        case BulletType::FAST:
            return "fast";
        default:
            return "classic";
    }
}

float Bullet::CalculateSpeed() const {
    switch (type) {
        case BulletType::BIG:
            return Constants::BULLET_BIG_SPEED;
        case BulletType::FAST:
            return Constants::BULLET_FAST_SPEED;
        default:
            return Constants::BULLET_CLASSIC_SPEED;
    }
}

// CLASSIC and SALVE both take the default branch, so both carry BULLET_SALVE_PRICE.
int32_t Bullet::GetPrice() const {
    switch (type) {
        case BulletType::BIG:
            return Constants::BULLET_BIG_PRICE;
        case BulletType::FAST:
            return Constants::BULLET_FAST_PRICE;
        default:
            return Constants::BULLET_SALVE_PRICE;
    }
}

// Zero is not tested: a count of 0 would be stored as −1, so call this only with a shell left.
void Bullet::ConsumeBullet() {
    --bulletsCount;
    BulletDatabase::SetBulletCount(type, bulletsCount);
}

// Commits its own transaction; with the overload below, the commit is left to the caller.
void Bullet::AddBullet() {
    engine::PrefsTransaction save;
    AddBullet(save);
    save.Commit();
}

void Bullet::AddBullet(engine::PrefsTransaction& save) {
    ++bulletsCount;
    BulletDatabase::SetBulletCount(save, type, bulletsCount);
}
