#pragma once
// Marks the hand hint that points at the shop's shell cards until the first
// purchase ever.

#include "platform/component.h"

class HandTutorial : public engine::Component {};
