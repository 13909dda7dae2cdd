/*
 * Switches a character between animated and physical limbs. Start collects the parts and then
 * deactivates the ragdoll, so activation has to come after Start: earlier, the lists are empty and
 * Start would hand the limbs back to the animator.
 */
#include "enemies/ragdoll.h"

#include "platform/animation/animator.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(Ragdoll);

void Ragdoll::Start() {
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>())
        Rigidbodies.emplace_back(body);
    for (engine::CharacterJoint* joint : GetComponentsInChildren<engine::CharacterJoint>()) {
        CharacterJoints.emplace_back(joint);
    }
    RagdollAnimator = GetComponent<engine::Animator>();
    DeactivateRagdoll();
}

void Ragdoll::ActivateRagdoll() {
    for (const auto& body : Rigidbodies) {
        if (engine::Rigidbody* limb = body.Get()) limb->SetIsKinematic(false);
    }
    for (const auto& joint : CharacterJoints) {
        if (engine::CharacterJoint* held = joint.Get()) {
            // Projection pulls a joint back together once its limb has drifted past the set
            // distance.
            held->SetEnableProjection(true);
            held->SetProjectionDistance(PROJECTION_DISTANCE);
        }
    }
    // A running animator would keep writing poses over the falling limbs.
    if (engine::Animator* animator = RagdollAnimator.Get()) animator->SetEnabled(false);
    _isActive = true;
}

void Ragdoll::DeactivateRagdoll() {
    for (const auto& body : Rigidbodies) {
        if (engine::Rigidbody* limb = body.Get()) limb->SetIsKinematic(true);
    }
    if (engine::Animator* animator = RagdollAnimator.Get()) animator->SetEnabled(true);
    _isActive = false;
}
