#pragma once
// A gun's barrel: the muzzle where shells start, the muzzle flash and the
// recoil. Serves the player's gun and the enemies' guns alike.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/tween/sequence.h"

namespace engine {
class Transform;
class ParticleSystem;
}  // namespace engine

class CanonController : public engine::Component {
public:
    /// The muzzle: shells spawn at its world position and fly along its world up.
    engine::Ref<engine::Transform> shotPoint;

    /// Finds the muzzle flash: the first particle effect below the barrel.
    void Awake() override;

    /// Muzzle flash, and a 0.5 s recoil of the barrel along its local x. A
    /// shot during the recoil starts it again from the barrel's rest position.
    void OnShoot();
    /// Muzzle flash only (when there is one).
    void PlayShootParticle();

private:
    engine::Ref<engine::ParticleSystem> _shootParticle;  // may be empty
    engine::Sequence _recoil;
    engine::Vector3 _restPosition{0.0f};  // the barrel's local position before its first shot
    bool _hasRestPosition = false;
};
