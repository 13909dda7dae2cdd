#pragma once
// CrowdController: a group of soldiers that is one target. Its body carries
// the tag "CrowdSoldiers" and a sphere collider; a blast whose damage radius
// reaches the body kills the whole group at once: every soldier falls as a
// ragdoll and the bodies around are thrown up and outward.

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class SphereCollider;
}  // namespace engine

class DestructibleController;
class HealthBarEnemyController;
class MovementController;
class SoldierController;

class CrowdController : public engine::Component {
public:
    /// Whether the soldiers play their walk when the group moves along a path.
    bool canWalk = true;

    void Awake() override;
    void Start() override;

    // [SECTION] Animation
    void Walk();
    void Idle();
    /// Turns every soldier a step toward `direction` (called every frame the group moves).
    void LookRotation(const engine::Vector3& direction, float speedRotation);

    // [SECTION] Damage and death
    void ActiveRagdoll();
    /// Through the health bar (a group hit this way needs one); at 0 the group dies.
    void TakeDamage(float amount);
    void Die();
    bool IsDie() const { return _isDie; }

    static constexpr float DEATH_FORCE = 2000.0f;
    static constexpr float DEATH_UPWARD_MODIFIER = 3.0f;

private:
    std::vector<engine::Ref<SoldierController>> _soliders;
    engine::Ref<HealthBarEnemyController> _healthBarEnemyController;
    engine::Ref<MovementController> _movementController;
    engine::Ref<DestructibleController> _destructibleController;
    engine::Ref<engine::SphereCollider> _sphereCollider;
    bool _isDie = false;
};
