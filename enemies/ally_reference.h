#pragma once
// AllyReference: marks a destructible of the player's side; destroying it
// loses the level. Its presence is all it says.

#include "platform/component.h"

class AllyReference : public engine::Component {};
