#pragma once
// ExplosiveController: the blast of a shell, a homing rocket or an explosive
// piece of scenery. Explode(point) frees and pushes the pre-broken pieces in
// the blast radius, sets off the explosives among them (chain reaction),
// damages war vehicles and kills crowds and hostages in the damage radius,
// and shows the blast effect scaled to the blast radius. The blast of an
// enemy's rocket or shell spares the enemies (ShotOrigin). An explosive goes
// off once (until SetHasExplode(false) re-arms it).

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class AutoBulletController;
class BulletController;
class CharateristicsController;
class EffectPool;

class ExplosiveController : public engine::Component {
public:
    /// Blast radius: the sphere searched, the push falloff and the effect's size.
    float radius = 10.0f;
    /// Damage radius: vehicles (but helicopters), crowds and hostages are hit only
    /// when their body's centre of mass is at most this far from the blast.
    float radiusEnemy = 5.0f;
    /// Explosive scenery: the intact prop, hidden when it goes off, and its
    /// wreck, shown then (either may be empty; shells and rockets have neither).
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> modelBroken;

    void Awake() override;

    // [SECTION] Blast
    /// Explodes at a world point. Re-entered by chain explosions, which run
    /// to their end inside the loop of the explosion that reached them.
    void Explode(const engine::Vector3& position);
    bool HasExplode() const { return _hasExplode; }
    void SetHasExplode(bool hasExplode) { _hasExplode = hasExplode; }
    /// False: explosions show no effect (everything else still happens).
    void SetDisplayParticle(bool displayParticle) { _displayParticle = displayParticle; }
    /// The damage dealt to each vehicle hit: the rocket's on this object, else the
    /// shell's, else the DAMAGE upgrade's value.
    float GetDamage() const;

    /// Peak push of a blast on a pre-broken piece at its centre.
    static constexpr float FORCE = 1500.0f;
    static constexpr float UPWARD_MODIFIER = 3.0f;
    /// The push centre is this far below the blast point (never below height 0).
    static constexpr float FORCE_CENTRE_DROP = 5.0f;
    /// The effect's scale per unit of blast radius.
    static constexpr float EFFECT_SCALE_PER_RADIUS = 0.125f;

private:
    void PushFragment(engine::Collider& collider, engine::Rigidbody& body,
                      const engine::Vector3& point, const engine::Vector3& forceCentre);
    /// What the blast of an enemy's rocket or shell leaves unharmed (ShotOrigin).
    bool IsSpared(const engine::GameObject& victim) const;
    /// Damage to a vehicle, death to a crowd or hostages, by the body's tag.
    void HitTarget(engine::Collider& collider, const engine::Rigidbody& body, bool inDamageRadius,
                   bool isHelicopter);

    engine::PrefabPtr _bulletExplosionPrefab;
    engine::Ref<CharateristicsController> _charateristicsController;
    engine::Ref<BulletController> _bulletController;
    engine::Ref<AutoBulletController> _autoBulletController;
    engine::Ref<EffectPool> _effectPool;
    bool _hasExplode = false;
    bool _displayParticle = true;
};
