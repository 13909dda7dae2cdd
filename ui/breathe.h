#pragma once
// An endless pulse of an element's scale to targetScale and back.

#include "platform/component.h"

class Breathe : public engine::Component {
public:
    /// The scale the pulse reaches.
    float targetScale = 1.1f;

    void Awake() override;
};
