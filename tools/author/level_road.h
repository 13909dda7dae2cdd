#pragma once
// The dirt road drawn along a level's route: a strip of ground-hugging
// triangles a little above the flattened band, lighter in the middle where the
// wheels wear it, baked into a mesh with the level's scene.

#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace author {

class LevelTerrain;

class LevelRoad {
public:
    /// How far the strip floats above the ground, so the terrain never shows through.
    static constexpr float kLift = 0.08f;

    /// A strip `width` wide along the polyline (x, z), following the ground.
    static engine::Mesh Build(const std::vector<engine::Vector2>& polyline, float width,
                              const LevelTerrain& terrain, const engine::Color& middle,
                              const engine::Color& edge);
};

}  // namespace author
