/*
 * Drives a group of soldiers as one unit. Awake gathers the soldiers and the optional parts, and
 * Start picks the walk or the idle from whether the movement controller has a path. Death comes
 * either from the health bar's callback in TakeDamage or from a direct call to Die, which drops
 * the soldiers as ragdolls and throws the bodies around them upward.
 */
#include "enemies/crowd_controller.h"

#include <cmath>

#include "enemies/blast_push.h"
#include "enemies/destructible_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/movement_controller.h"
#include "enemies/ragdoll.h"
#include "enemies/soldier_controller.h"
#include "platform/path/path_creator.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflection.h"
#include "platform/time.h"

RIDGEFIRE_COMPONENT(CrowdController, RF_FIELD(canWalk));

namespace {

/// Normalised linear interpolation the short way round, t clamped to [0, 1].
engine::Quaternion Nlerp(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
    t = engine::Mathf::Clamp01(t);
    // A quaternion and its negation are the same rotation; a negative dot product means the blend
    // would take the long way, so the end is flipped.
    const engine::Quaternion end = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + end * t);
}

}  // namespace

void CrowdController::Awake() {
    for (SoldierController* soldier : GetComponentsInChildren<SoldierController>())
        _soliders.emplace_back(soldier);
    _healthBarEnemyController = GetComponent<HealthBarEnemyController>();
    _movementController = GetComponent<MovementController>();
    _destructibleController = GetComponentInChildren<DestructibleController>();
    _sphereCollider = GetComponent<engine::SphereCollider>();
}

void CrowdController::Start() {
    const MovementController* movement = _movementController.Get();
    if (movement && movement->pathCreator) {
        Walk();
    } else {
        Idle();
    }
}

// [SECTION] Animation

void CrowdController::Walk() {
    // Without canWalk the soldiers keep the animation they have; Idle is not called in its place.
    if (!canWalk) return;
    for (const auto& soldier : _soliders) {
        if (SoldierController* walking = soldier.Get()) walking->Walk();
    }
}

void CrowdController::Idle() {
    for (const auto& soldier : _soliders) {
        if (SoldierController* standing = soldier.Get()) standing->Idle();
    }
}

void CrowdController::LookRotation(const engine::Vector3& direction, float speedRotation) {
    const engine::Quaternion facing = engine::Quat::LookRotation(direction);
    // A fraction of the turn that remains, not an angle: 0.02 s at speed 5 covers a tenth of it,
    // so the turn slows as it nears the end. Nlerp's clamp stops a long frame from overshooting.
    const float step = engine::Time::deltaTime() * speedRotation;
    for (const auto& soldier : _soliders) {
        if (SoldierController* turning = soldier.Get()) {
            engine::Transform& transform = turning->transform();
            transform.SetRotation(Nlerp(transform.Rotation(), facing, step));
        }
    }
}

// [SECTION] Damage and death

void CrowdController::ActiveRagdoll() {
    for (const auto& soldier : _soliders) {
        SoldierController* falling = soldier.Get();
        if (Ragdoll* ragdoll = falling ? falling->GetRagdoll() : nullptr)
            ragdoll->ActivateRagdoll();
    }
}

void CrowdController::TakeDamage(float amount) {
    if (HealthBarEnemyController* bar = _healthBarEnemyController.Get())
        bar->SetHealth(amount, [this] { Die(); });
}

void CrowdController::Die() {
    if (_isDie) return;
    // Passing true leaves the count, the tag and the gun to the destructible but skips its model
    // swap and effect.
    if (DestructibleController* destructible = _destructibleController.Get())
        destructible->Die(true);
    ActiveRagdoll();
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) {
        // The sphere's radius serves as both the search radius and the reach of the force; a group
        // without a sphere falls without a push.
        PushFromGroundBelow(transform().Position(), sphere->Radius(), DEATH_FORCE,
                            DEATH_UPWARD_MODIFIER);
        // Its work is done; left on, the group's kinematic trigger would keep the fallen bodies
        // awake.
        sphere->SetEnabled(false);
    }
    // The destructible hides only a bar on its own object, and it may sit on a child, so the group
    // hides its own here.
    if (HealthBarEnemyController* bar = _healthBarEnemyController.Get()) bar->HideHealthBar();
    _isDie = true;
}
