#pragma once
// Animator: plays the clips of an AnimatorController on the bones below its
// object (the transforms of the body-part children), switching state when a
// named trigger is set ("Walk", "Idle").
//
//   animator->SetTrigger("Walk");   // taken up at the animator's next update
//   animator->SetEnabled(false);    // the bones keep their pose (a ragdoll takes over)
//
// A trigger stays set until a transition from the current state uses it (or
// ResetTrigger), as characters usually expect: a trigger set before the first
// frame is taken up on it. Bones are bound once, when the animator starts;
// a bone a clip names that does not exist is skipped.
// Per frame: one sample per animated bone, no allocation, no scene search.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace engine {

class Animator : public Component {
public:
    AnimatorControllerPtr controller;
    /// Multiplies every state's playback rate.
    float speed = 1.0f;

    void Start() override;
    void Update() override;

    // [SECTION] Triggers
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // [SECTION] State
    /// Jumps to a state at once, without a cross-fade; unknown names are ignored.
    void Play(std::string_view stateName);
    /// The name of the state playing (the target of a cross-fade in progress), or "".
    std::string_view CurrentStateName() const;
    /// True while a transition blends two states.
    bool IsInTransition() const { return _fadeDuration > 0.0f; }
    /// Seconds the current state has played.
    float StateTime() const { return _stateTime; }
    /// Poses the bones for the current time now (Update does this every frame).
    void Evaluate();

private:
    struct Binding {
        Ref<Transform> bone;
    };
    void Bind();
    void TakeTriggers();
    /// Writes state `state` at `time`, blended over what is there by `weight` (1: replaces).
    void Apply(int state, float time, float weight);

    std::vector<std::string> _triggers;         // set and not yet taken
    std::vector<Binding> _bones;                // one per distinct bone path of the controller
    std::vector<std::vector<int>> _trackBones;  // per state, per track: index into _bones
    int _state = -1;
    float _stateTime = 0.0f;
    int _previousState = -1;  // the state being faded out
    float _previousTime = 0.0f;
    float _fadeTime = 0.0f;
    float _fadeDuration = 0.0f;  // 0: no transition in progress
    bool _bound = false;
};

}  // namespace engine
