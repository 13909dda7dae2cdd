#pragma once
// WheelController: one wheel of the truck, turned about its own x axis while
// the truck drives.

#include "platform/component.h"

class WheelController : public engine::Component {
public:
    /// Turns the wheel for this frame: −10 × `speed` degrees per second about its own x.
    void Rotate(float speed);
};
