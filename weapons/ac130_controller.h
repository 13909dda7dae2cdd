#pragma once
// AC130Controller: the gunship model of a bonus level. Its propellers spin
// endlessly about their local x axis, twice a second (720°/s).

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Transform;
}

class AC130Controller : public engine::Component {
public:
    // [SECTION] Authored
    /// The propellers.
    std::vector<engine::Ref<engine::Transform>> blades;

    // [SECTION] Lifecycle
    /// Starts the propeller spins.
    void Awake() override;

    /// Stops every running animation of the game without completing it and
    /// removes the gunship. Nothing in the game calls it; it is there to be
    /// bound to an animation event or a control.
    void Destroy();

    static constexpr float kBladeTurnSeconds = 0.5f;
};
