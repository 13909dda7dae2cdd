#pragma once
// Shows the player's money on the Text of its own object from the first
// frame on (the lose screen's money display, which no screen writes).

#include "platform/component.h"

class MoneyLabel : public engine::Component {
public:
    void Start() override;
};
