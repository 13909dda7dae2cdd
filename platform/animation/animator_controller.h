#pragma once
// AnimatorController: the states of a character's animation and the named
// triggers that move between them, authored as JSON
// ("Animations/Soldier/Soldier" → resources/Animations/Soldier/Soldier.controller.json).
//
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Animations/Soldier/Idle"},
//               {"name": "Walk", "clip": "Animations/Soldier/Walk", "speed": 1.2}],
//    "transitions": [{"from": "*", "to": "Walk", "trigger": "Walk", "duration": 0.2},
//                    {"from": "Walk", "to": "Idle", "trigger": "Idle", "duration": 0.3}]}
//
// "from": "*" is any state. A transition fires when its trigger is set and the
// animator is in its source state; it cross-fades to the target over
// `duration` seconds. Transitions are tried in file order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace engine {

class ResourceSource;

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;
    /// Playback rate of the clip in this state.
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // index into states, or kAnyState
    int to = 0;
    std::string trigger;
    float duration = 0.25f;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    /// The index of a state by name, or -1.
    int FindState(std::string_view stateName) const;

    /// The resource loader; clips are loaded as dependencies (a missing clip fails the load).
    static std::shared_ptr<AnimatorController> Build(const ResourceSource& source);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
