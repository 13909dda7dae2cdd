#pragma once
// StepController: the trigger volume of one firing spot. When the truck enters
// the trigger of a spot it has not passed yet, the spot fires once and assigns
// itself to the truck, which slows down and stops there.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Collider;
}

class StepController : public engine::Component {
public:
    // [SECTION] Authored
    /// Number of the spot, 1 for the first.
    int32_t index = 1;

    // [SECTION] Lifecycle
    void Awake() override;
    /// Sets the spot down on the terrain, keeping x and z.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> _collider;  // the spot's own trigger
};
