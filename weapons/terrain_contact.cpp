/*
 * Compares a world point with the terrain's sampled height inside its rectangle.
 */
#include "weapons/terrain_contact.h"

#include "platform/physics/terrain.h"
#include "platform/transform.h"

bool IsUnderTerrain(const engine::Terrain& terrain, const engine::Vector3& point) {
    const engine::Vector3 local = point - terrain.transform().Position();
    const engine::Vector3& size = terrain.Size();
    // The edges count as inside; a point exactly on the surface is not under it.
    const bool over = local.x >= 0.0f && local.x <= size.x && local.z >= 0.0f && local.z <= size.z;
    return over && point.y < terrain.SampleHeight(point);
}
