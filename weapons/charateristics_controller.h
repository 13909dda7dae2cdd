#pragma once
// The three upgrade values of the level being played. On ordinary levels they
// come from the stored upgrade levels; on bonus levels (the drone) they keep
// their authored values. The shop writes them again after every purchase.
// (The class name is the design's spelling.)

#include "platform/component.h"

class CharateristicsController : public engine::Component {
public:
    /// SPEED: shown by the shop; nothing in flight or aiming reads it.
    float speed = 1.0f;
    /// Seconds between shots, read by the ReloadController.
    float reloadTime = 3.0f;
    /// DAMAGE: the explosion's default damage (for explosives that are neither
    /// a shell nor a homing rocket).
    float damage = 50.0f;

    /// Takes the upgrade values unless the level is a bonus level.
    void Awake() override;
};
