#pragma once
// HelicoptereController: spins a helicopter's rotors for its whole life, once
// a second each. Its presence also marks the vehicle as a helicopter, which an
// explosion damages whenever its collider overlaps the blast.

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Transform;
}

class HelicoptereController : public engine::Component {
public:
    // [SECTION] Authored
    /// The main rotor, turned about its local vertical axis.
    engine::Ref<engine::Transform> inFrontblade;
    /// The tail rotor, turned about its local x axis.
    engine::Ref<engine::Transform> backBlade;

    void Awake() override;

    static constexpr float kRotorTurnSeconds = 1.0f;
};
