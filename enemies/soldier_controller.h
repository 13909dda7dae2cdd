#pragma once
// SoldierController: one soldier of a crowd: its animator (walk and idle) and
// its ragdoll.

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Animator;
}  // namespace engine

class Ragdoll;

class SoldierController : public engine::Component {
public:
    void Awake() override;

    void Walk();
    void Idle();
    Ragdoll* GetRagdoll() const;

    /// Animation triggers of soldiers and hostages.
    static constexpr const char* WALK_TRIGGER = "Walk";
    static constexpr const char* IDLE_TRIGGER = "Idle";

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Ragdoll> _ragdoll;
};
