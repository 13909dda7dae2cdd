#pragma once
// PlaneSlicer: a key-driven slicing tool shaped as a thin box. Q and E turn it
// about its forward axis; left Shift cuts every Slice object its box sweeps
// through by the tool's plane (its up direction through its position). Objects
// whose material is a "HighlightSlice..." material show the cut plane while
// they touch the tool's trigger.

#include "platform/component.h"

class PlaneSlicer : public engine::Component {
public:
    /// Degrees turned per frame while Q or E is held.
    float RotationSensitivity = 1.0f;

    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
