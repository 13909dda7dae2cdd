/*
 * Gives the ground height for a point, asking for the active terrain on each call instead of
 * keeping it.
 */
#include "weapons/ground_height.h"

#include "platform/physics/terrain.h"

float GroundHeight(const engine::Vector3& point) {
    const engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    return terrain ? terrain->SampleHeight(point) : point.y;
}
