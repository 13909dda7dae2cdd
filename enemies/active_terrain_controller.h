#pragma once
// ActiveTerrainController: a marker that level content may carry on its
// terrain object; it has no fields and no behaviour.

#include "platform/component.h"

class ActiveTerrainController : public engine::Component {};
