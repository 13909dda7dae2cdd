#pragma once
// AerialChildController: one falling piece of a destroyed aircraft (with its
// own body, collider and ExplosiveController). Once the aircraft is dead, the
// piece's first contact with ground, a hostage, a war vehicle or a fragment
// explodes it, once.

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

class DestructibleController;
class EffectPool;
class ExplosiveController;

class AerialChildController : public engine::Component {
public:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool HasHitGround() const { return _hasHitGround; }

private:
    engine::PrefabPtr _groundExplosionPrefab;  // "Prefabs/ParticleSystem/GroundExplosion"
    engine::Ref<DestructibleController> _destructibleController;  // the aircraft
    engine::Ref<ExplosiveController> _explosiveController;        // the piece's own
    engine::Ref<EffectPool> _effectPool;
    bool _hasHitGround = false;
};
