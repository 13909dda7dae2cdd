/*
 * Checks how a bullet kind maps to its name, speed and price, and that firing or buying a shell
 * changes the count on the object and in the stored preferences together.
 */
#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"
#include "weapons/bullet.h"

namespace {

class BulletTest : public testsupport::EngineTest {};

TEST_F(BulletTest, NameSpeedAndPriceFollowTheType) {
    struct Case {
        int type;
        const char* name;
        float speed;
        int price;
    };
    // 0, 1 and 2 have their own rows; 3, 7 and −1 show that other values, even negative ones, take
    // the classic figures.
    for (const Case c : {Case{0, "classic", 1.5f, 50},
                         {1, "big", 0.5f, 150},
                         {2, "fast", 5.0f, 100},
                         {3, "classic", 1.5f, 50},
                         {7, "classic", 1.5f, 50},
                         {-1, "classic", 1.5f, 50}}) {
        const Bullet bullet(static_cast<BulletType>(c.type), 4, 11);
        EXPECT_EQ(bullet.name, c.name) << "type " << c.type;
        EXPECT_EQ(bullet.speed, c.speed) << "type " << c.type;
        EXPECT_EQ(bullet.price, c.price) << "type " << c.type;
        EXPECT_EQ(bullet.GetName(), c.name);
        EXPECT_EQ(bullet.CalculateSpeed(), c.speed);
        EXPECT_EQ(bullet.GetPrice(), c.price);
        EXPECT_EQ(bullet.bulletsCount, 4);
        EXPECT_EQ(bullet.levelRequired, 11);
    }
}

TEST_F(BulletTest, FiringAndBuyingStoreTheNewCount) {
    Bullet fast(BulletType::FAST, 1, 7);
    fast.ConsumeBullet();
    EXPECT_EQ(fast.bulletsCount, 0);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::FAST), 0);
    // A count of 0 could also be read when nothing was stored, so the key itself is checked; it
    // ends in the numeric value of FAST, 2.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("BulletType2"));

    Bullet big(BulletType::BIG, 2, 11);
    big.AddBullet();
    EXPECT_EQ(big.bulletsCount, 3);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::BIG), 3);
}

}  // namespace
