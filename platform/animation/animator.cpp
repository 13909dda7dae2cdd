/*
 * Plays a controller's states on the bones below the object and cross-fades between them. Each
 * Update makes sure that a state is playing, takes at most one transition, advances the clocks and
 * then poses the bones. Bind resolves bone paths to indices beforehand, which lets Apply run
 * without searching. During a fade the outgoing state is written first at full weight and the
 * current one is blended over it, so the order of the two writes matters.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/content/resource_field.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace engine {

RIDGEFIRE_COMPONENT(Animator, RF_FIELD(controller), RF_FIELD(speed));

void Animator::Start() {
    if (!_bound) Bind();
    // A state already chosen by an earlier Play is kept. The index needs no check here because
    // AnimatorController::Build guarantees at least one state and a default within range.
    if (_state < 0 && controller) Play(controller->states[size_t(controller->defaultState)].name);
}

void Animator::Update() {
    if (!controller) return;
    if (!_bound) Bind();
    if (_state < 0) Play(controller->states[size_t(controller->defaultState)].name);
    TakeTriggers();
    // The animator's speed scales both clocks and the fade, a state's own speed only its clock.
    // With a frame of 0.02 s, speed 2 and state speed 1.2, the state advances 0.048 s and the fade
    // 0.04 s.
    const float step = Time::deltaTime() * speed;
    _stateTime += step * controller->states[size_t(_state)].speed;
    if (_fadeDuration > 0.0f) {
        _previousTime += step * controller->states[size_t(_previousState)].speed;
        _fadeTime += step;
        // Ending the fade before Evaluate makes this frame show the new state alone, and keeps the
        // weight there below 1.
        if (_fadeTime >= _fadeDuration) _fadeDuration = 0.0f;
    }
    Evaluate();
}

// [SECTION] Triggers

void Animator::SetTrigger(std::string_view trigger) {
    if (!IsTriggerSet(trigger)) _triggers.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(_triggers, [trigger](const std::string& set) { return set == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(_triggers.begin(), _triggers.end(), trigger) != _triggers.end();
}

// The order of the controller's transitions decides, not the order in which triggers were set. A
// trigger that no transition from the current state uses stays set for later frames.
void Animator::TakeTriggers() {
    if (_triggers.empty()) return;
    for (const AnimatorTransition& transition : controller->transitions) {
        if (transition.from != AnimatorTransition::kAnyState && transition.from != _state) continue;
        if (!IsTriggerSet(transition.trigger)) continue;
        ResetTrigger(transition.trigger);
        if (transition.to == _state)
            continue;  // already there: the trigger is spent, nothing restarts
        // The outgoing state keeps its clock and goes on moving while it fades. A duration of 0
        // leaves no fade, so the switch is immediate.
        _previousState = _state;
        _previousTime = _stateTime;
        _state = transition.to;
        _stateTime = 0.0f;
        _fadeTime = 0.0f;
        _fadeDuration = transition.duration;
        return;
    }
}

// [SECTION] State

void Animator::Play(std::string_view stateName) {
    // Naming the current state restarts it from 0. Triggers that are set stay set.
    if (!controller) return;
    const int state = controller->FindState(stateName);
    if (state < 0) return;
    if (!_bound) Bind();
    _state = state;
    _stateTime = 0.0f;
    _fadeDuration = 0.0f;
    Evaluate();
}

std::string_view Animator::CurrentStateName() const {
    if (!controller || _state < 0) return {};
    return controller->states[size_t(_state)].name;
}

void Animator::Evaluate() {
    if (!controller || _state < 0) return;
    if (_fadeDuration > 0.0f) {
        Apply(_previousState, _previousTime, 1.0f);
        // At 0.1 s into a 0.25 s fade the weight is 0.4. A bone that only the outgoing state
        // animates is not blended: it follows that state until the fade ends and then holds its
        // last pose.
        Apply(_state, _stateTime, _fadeTime / _fadeDuration);
    } else {
        Apply(_state, _stateTime, 1.0f);
    }
}

// Each distinct path gets one entry in _bones, shared by the states that name it. `paths` and
// `_bones` grow together, so an index into one fits the other; a bone that is not found still
// takes an entry to keep them aligned, and Apply skips it.
void Animator::Bind() {
    _bound = true;
    _bones.clear();
    _trackBones.clear();
    if (!controller) return;
    std::vector<std::string> paths;
    for (const AnimatorState& state : controller->states) {
        std::vector<int>& bones = _trackBones.emplace_back();
        for (const BoneTrack& track : state.clip->tracks) {
            auto found = std::find(paths.begin(), paths.end(), track.bone);
            if (found == paths.end()) {
                paths.push_back(track.bone);
                _bones.push_back({Ref<Transform>(transform().Find(track.bone))});
                found = paths.end() - 1;
            }
            bones.push_back(int(found - paths.begin()));
        }
    }
}

void Animator::Apply(int state, float time, float weight) {
    const AnimationClip& clip = *controller->states[size_t(state)].clip;
    const float at = clip.LocalTime(time);
    const std::vector<int>& bones = _trackBones[size_t(state)];
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        Transform* bone = _bones[size_t(bones[i])].bone.Get();
        if (!bone) continue;
        const BoneTrack& track = clip.tracks[i];
        if (!track.position.empty()) {
            const Vector3 position = track.SamplePosition(at);
            bone->SetLocalPosition(
                weight >= 1.0f ? position : Vec3::Lerp(bone->LocalPosition(), position, weight));
        }
        if (!track.rotation.empty()) {
            const Quaternion rotation = track.SampleRotation(at);
            bone->SetLocalRotation(
                weight >= 1.0f ? rotation : Quat::Slerp(bone->LocalRotation(), rotation, weight));
        }
    }
}

}  // namespace engine
