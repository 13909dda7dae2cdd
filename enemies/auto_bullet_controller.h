#pragma once
// AutoBulletController: the homing rocket ("Prefabs/Bullets/AutoBullet").
// An enemy rocket flies along its nose at `speed` and turns its nose toward
// its target (a pursuit curve); an air-defence interceptor flies straight at
// the shell it chases and looks one physics step ahead so that it does not
// pass through it. A rocket that reaches the truck takes its damage off the
// player's health; one that meets the ground or a target explodes; one that
// meets a player shell destroys it. An enemy's rocket passes through the
// enemies, its own launcher first, and through the buildings (ShotOrigin).

#include "enemies/shot_origin.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ExplosiveController;
class HealthPlayerBarController;

class AutoBulletController : public engine::Component {
public:
    /// Health taken off the player on a direct hit, and the damage of the blast.
    float damage = 10.0f;
    /// A point at the nose: the rocket flies from its position toward it.
    engine::Ref<engine::Transform> top;
    /// Units per second (interceptors fly at INTERCEPTOR_SPEED).
    float speed = 40.0f;
    /// True for interceptors fired by an air-defence gun.
    bool isFromAirDefense = false;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] Operations
    /// What the rocket homes on (AimPointOf: the middle of its body); null: it
    /// flies on along its nose.
    void SetTarget(engine::GameObject* target) { _target = target; }
    engine::GameObject* GetTarget() const { return _target.Get(); }
    /// Where an enemy's rocket came from: it passes the enemies, its blast spares them.
    ShotOrigin& Origin() { return _origin; }
    const ShotOrigin& Origin() const { return _origin; }
    ExplosiveController* GetExplosiveController() const;
    engine::Rigidbody* GetRigidbody() const;
    /// The interceptor's look-ahead over the coming physics step (one per step).
    engine::Routine Predict();

    static constexpr float INTERCEPTOR_SPEED = 200.0f;
    /// How fast the nose turns toward the aim (× frame time, spherical interpolation).
    static constexpr float TURN_RATE = 5.0f;

private:
    void ExplodeHere();

    engine::Ref<ExplosiveController> _explosionController;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::GameObject> _target;
    ShotOrigin _origin;
    /// The player's health, which the player controller of the truck hit keeps:
    /// the scene's single health bar.
    engine::Ref<HealthPlayerBarController> _healthPlayerBarController;
};
