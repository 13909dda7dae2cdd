/*
 * Registers the marker component, which has no fields to expose.
 */
#include "weapons/scope_camera.h"

#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(ScopeCamera);
