/*
 * Registers the terrain marker with the reflection system, without any fields.
 */
#include "enemies/active_terrain_controller.h"

#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(ActiveTerrainController);
