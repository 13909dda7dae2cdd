#pragma once
// ScopeCamera: a marker in the truck's hierarchy. Its local position and local
// rotation, taken unchanged as the main camera's local pose, are the aiming
// view behind the gun.

#include "platform/component.h"

class ScopeCamera : public engine::Component {};
