/*
 * Turns damage into a single death sequence. Awake caches the neighbouring components, the scene's
 * player and the effect pool, and Start fills the health bar. TakeDamage then lowers the bar, with
 * Die as its callback, or goes straight to Die when there is no bar. Die silences the target first
 * and shows the wreck and the blast afterwards; a crowd calls it with true to get the silencing
 * alone.
 */
#include "enemies/destructible_controller.h"

#include "core/player_controller.h"
#include "enemies/ally_reference.h"
#include "enemies/blast_push.h"
#include "enemies/effect_pool.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/movement_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/audio/haptics.h"
#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "weapons/look_at_camera.h"

RIDGEFIRE_COMPONENT(DestructibleController, RF_FIELD(isDestructible), RF_FIELD(model),
                    RF_FIELD(modelParts), RF_FIELD(modelBroken), RF_FIELD(explosionTransform),
                    RF_FIELD(health));

void DestructibleController::Awake() {
    _allyReference = GetComponent<AllyReference>();
    _explosionPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/ParticleSystem/Explosion");
    _movementController = GetComponent<MovementController>();
    _playerController = gameObject().GetScene().FindObjectOfType<PlayerController>();
    _targetToKill = GetComponent<TargetToKill>();
    _healthBarEnemyController = GetComponent<HealthBarEnemyController>();
    _enemyShootController = GetComponentInChildren<EnemyShootController>();
    _arrowIndicator = GetComponentInChildren<LookAtCamera>();
    // Of searches the whole scene, and may create the pool, so the result is kept rather than
    // looked up at each death.
    _effectPool = &EffectPool::Of(gameObject().GetScene());
}

void DestructibleController::Start() {
    // Overwrites whatever the field held, so a target starts out open to damage whatever its
    // stored setting.
    isDestructible = true;
    if (HealthBarEnemyController* bar = _healthBarEnemyController.Get())
        bar->InitializeData(health);
}

// [SECTION] Damage and death

void DestructibleController::TakeDamage(float amount) {
    if (!isDestructible) return;
    HealthBarEnemyController* bar = _healthBarEnemyController.Get();
    if (!bar) {
        Die(false);  // without a bar any hit kills
        return;
    }
    bar->SetHealth(amount, [this] { Die(false); });
}

void DestructibleController::Die(bool isSoldier) {
    // Several hits can reach a target in one frame; this keeps it from being counted off or losing
    // the level twice.
    if (_isDie) return;
    if (PlayerController* player = _playerController.Get())
        player->RemoveTargetToKill(_targetToKill.Get());
    if (MovementController* movement = _movementController.Get()) movement->_canMove = false;
    if (EnemyShootController* gun = _enemyShootController.Get()) gun->StopShoot();
    // This already counts within the current blast: if this object carries the body, its next
    // collider fails the tag tests in ExplosiveController::HitTarget.
    gameObject().SetTag("Untagged");  // later blasts pick their victims by tag
    engine::Haptics::Pulse(engine::HapticType::Success);
    if (LookAtCamera* arrow = _arrowIndicator.Get()) arrow->gameObject().SetActive(false);
    if (HealthBarEnemyController* bar = _healthBarEnemyController.Get()) bar->HideHealthBar();
    // Set before the effect and Lose, so code they reach already sees IsDie() as true.
    _isDie = true;
    if (!isSoldier) {
        if (engine::GameObject* intact = model.Get()) intact->SetActive(false);
        for (const auto& part : modelParts) {
            if (engine::GameObject* intact = part.Get()) intact->SetActive(false);
        }
        // The pieces must be active before ExplosionDie, whose sphere query is what finds and
        // throws them.
        if (engine::GameObject* broken = modelBroken.Get()) broken->SetActive(true);
        ExplosionDie();
    }
    // Outside the isSoldier branch, so losing an allied crowd ends the level too.
    if (_allyReference) {
        if (PlayerController* player = _playerController.Get()) player->Lose();
    }
}

void DestructibleController::ExplosionDie() {
    // Without the prefab the debris push is skipped along with the effect.
    if (!_explosionPrefab) return;
    engine::Transform* anchor = explosionTransform.Get();
    if (!anchor) anchor = &transform();
    if (EffectPool* pool = _effectPool.Get())
        pool->Spawn(_explosionPrefab, anchor->Position(), anchor);
    const engine::GameObject* broken = modelBroken.Get();
    const engine::Vector3 centre = broken ? broken->transform().Position() : transform().Position();
    // The search is centred on this object but the force comes from the broken model, so an offset
    // between the two decides which way the pieces fly.
    PushBodiesAround(transform().Position(), DEBRIS_RADIUS, DEBRIS_FORCE, centre,
                     DEBRIS_UPWARD_MODIFIER);
}
