#pragma once
// ShotOrigin: where an enemy's shell or rocket came from. A gun's muzzle sits
// close to the vehicle that carries it, and a turning gun can swing it in
// front of its own hull; the enemies' guns also fire across one another. So
// an enemy's projectile passes through its own vehicle and through the
// player's other targets, and its blast spares them: enemies fire at the
// truck, never at themselves, and a target falls only to the player's shells.
// Hostages and allies are not spared. An enemy's projectile also flies through
// the pieces of pre-broken buildings: a gun dug in behind a wall does not
// bring its own cover down (where it lands, its blast still shakes what stands
// near). A projectile without an origin (the player's) spares nothing.

#include "platform/ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class ShotOrigin {
public:
    /// The vehicle a gun belongs to: the nearest object at or above it with a
    /// DestructibleController, else the gun's own object.
    static engine::GameObject& ShooterOf(const engine::Component& gun);

    void Set(engine::GameObject& shooter) {
        _shooter = &shooter;
        _isSet = true;
    }
    /// `object` is the shooter, lies below it, or belongs to a target of the player.
    bool Spares(const engine::GameObject& object) const;
    /// The projectile flies on through `object`: it is spared, or is a held or
    /// loose piece of a pre-broken building and the projectile an enemy's.
    bool PassesThrough(const engine::GameObject& object) const;

private:
    engine::Ref<engine::GameObject> _shooter;
    bool _isSet = false;  // stays set when the shooter is destroyed
};
