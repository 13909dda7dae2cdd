#pragma once
// The ground is solid below its surface. The physics queries and triggers
// see a terrain only where a shape crosses its surface, so a fast shell (or a
// preview dot a long step further on) that has gone under it never touches
// it; the shells and the preview ask this instead for that case.

#include "platform/math.h"

namespace engine {
class Terrain;
}  // namespace engine

/// `point` lies over the terrain's rectangle and below its surface.
bool IsUnderTerrain(const engine::Terrain& terrain, const engine::Vector3& point);
