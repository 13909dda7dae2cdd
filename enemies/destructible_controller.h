#pragma once
// DestructibleController: the health and the death of a target (a vehicle, an
// aircraft, a gun, a crowd's bookkeeping, an ally). Damage goes through the
// optional health bar; without one any hit kills. On death the target is
// counted off the player's list, stops moving and firing, is untagged so later
// blasts pass it by, swaps its intact model for the broken one with a death
// effect that scatters the pieces, and loses the level if it is an ally.

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

class AllyReference;
class EffectPool;
class EnemyShootController;
class HealthBarEnemyController;
class LookAtCamera;
class MovementController;
class PlayerController;
class TargetToKill;

class DestructibleController : public engine::Component {
public:
    /// Damage is taken only while set; set on the first frame, switched by tunnels.
    bool isDestructible = false;
    engine::Ref<engine::GameObject> model;  // the intact visual, hidden on death
    /// Further intact pieces hidden with `model`: a turret or a launcher pod that
    /// turns toward its target on its own, outside the model's hierarchy.
    std::vector<engine::Ref<engine::GameObject>> modelParts;
    engine::Ref<engine::GameObject>
        modelBroken;  // the broken visual; the centre of the debris push
    engine::Ref<engine::Transform>
        explosionTransform;  // where the death effect plays (and its parent)
    /// Starting and full health, handed to the health bar on the first frame.
    float health = 100.0f;

    void Awake() override;
    void Start() override;

    // [SECTION] Damage and death
    void TakeDamage(float amount);
    /// `isSoldier`: a crowd died (it ragdolls its soldiers itself): no model swap, no effect.
    void Die(bool isSoldier);
    /// True once dead (also read by the player's target list and the indicators).
    bool IsDie() const { return _isDie; }

    static constexpr float DEBRIS_FORCE = 500.0f;
    static constexpr float DEBRIS_RADIUS = 2.0f;
    static constexpr float DEBRIS_UPWARD_MODIFIER = 3.0f;

private:
    void ExplosionDie();

    bool _isDie = false;
    engine::Ref<AllyReference> _allyReference;
    engine::PrefabPtr _explosionPrefab;
    engine::Ref<MovementController> _movementController;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<TargetToKill> _targetToKill;
    engine::Ref<HealthBarEnemyController> _healthBarEnemyController;
    engine::Ref<EnemyShootController> _enemyShootController;
    engine::Ref<LookAtCamera> _arrowIndicator;
    engine::Ref<EffectPool> _effectPool;
};
