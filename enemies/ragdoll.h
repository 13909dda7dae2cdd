#pragma once
// Ragdoll: a character whose limbs are rigid bodies joined by character
// joints. While deactivated the bodies are kinematic and the animator poses
// the limbs; activated, the animator stops and the character falls under
// physics, the joints' projection holding the limbs together.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Animator;
class CharacterJoint;
class Rigidbody;
}  // namespace engine

class Ragdoll : public engine::Component {
public:
    /// Gathered on the first frame from the object and its descendants.
    std::vector<engine::Ref<engine::Rigidbody>> Rigidbodies;
    std::vector<engine::Ref<engine::CharacterJoint>> CharacterJoints;
    engine::Ref<engine::Animator> RagdollAnimator;  // on the same object

    void Start() override;

    void ActivateRagdoll();
    void DeactivateRagdoll();
    bool IsActive() const { return _isActive; }

    /// How far a limb may drift from its joint once the ragdoll falls, metres.
    static constexpr float PROJECTION_DISTANCE = 0.01f;

private:
    bool _isActive = false;
};
