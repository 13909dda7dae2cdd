#pragma once
// PhysicsMaterial: how a collider's surface rubs and bounces. Two touching
// surfaces use the average of their values (approximated by Bullet's product
// rule on square roots); a body made of several colliders uses the material of
// its first solid one.

namespace engine {

struct PhysicsMaterial {
    float dynamicFriction = 0.6f;  // 0 = ice, 1 = rubber
    float staticFriction = 0.6f;   // kept for content; Bullet has one friction value
    float bounciness = 0.0f;       // 0 = no bounce, 1 = no energy lost
};

}  // namespace engine
