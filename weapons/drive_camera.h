#pragma once
// DriveCamera: a marker in the truck's hierarchy. Its local position and local
// rotation, taken unchanged as the main camera's local pose, are the view while
// the truck drives between firing spots.

#include "platform/component.h"

class DriveCamera : public engine::Component {};
