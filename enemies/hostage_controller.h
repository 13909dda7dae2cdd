#pragma once
// HostageController: people the player must not hit. A blast that reaches
// them makes them fall as ragdolls, throws the bodies around outward and
// loses the level at once. Hostages are not targets and are not counted off.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class SphereCollider;
}  // namespace engine

class PlayerController;
class Ragdoll;

class HostageController : public engine::Component {
public:
    void Awake() override;

    void Die();
    void ActiveRagdolls();
    bool IsDie() const { return _isDie; }

private:
    std::vector<engine::Ref<Ragdoll>> _hostageRagdolls;
    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<PlayerController> _playerController;
    bool _isDie = false;
};
