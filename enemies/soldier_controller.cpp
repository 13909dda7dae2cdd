/*
 * Finds a soldier's animator and ragdoll on itself or below, then passes on walk and idle
 * requests. Without an animator those requests do nothing.
 */
#include "enemies/soldier_controller.h"

#include "enemies/ragdoll.h"
#include "platform/animation/animator.h"
#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(SoldierController);

void SoldierController::Awake() {
    _animator = GetComponentInChildren<engine::Animator>();
    _ragdoll = GetComponentInChildren<Ragdoll>();
}

void SoldierController::Walk() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(WALK_TRIGGER);
}

void SoldierController::Idle() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(IDLE_TRIGGER);
}

// Null when the soldier has no ragdoll, so callers must check.
Ragdoll* SoldierController::GetRagdoll() const {
    return _ragdoll.Get();
}
