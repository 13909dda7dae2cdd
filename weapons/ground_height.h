#pragma once
// The ground under the truck's path and the firing spots.

#include "platform/math.h"

/// The height of the level's terrain under (x, z) of a world point; without a
/// terrain, the point's own height (levels built on plain colliders keep their
/// authored heights).
float GroundHeight(const engine::Vector3& point);
