/*
 * Wraps an engine terrain in a private scene so that ground can be sampled without a running game.
 * The constructor places and sizes the terrain before loading the heights; height and slope
 * queries then go to the engine, while the bounds test uses the stored origin and size.
 */
#include "tools/author/level_terrain_probe.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/terrain.h"
#include "platform/scene.h"

namespace author {

TerrainProbe::TerrainProbe(const engine::Vector3& origin, const engine::Vector3& size,
                           int resolution, std::vector<float> heights01)
    : _scene(std::make_unique<engine::Scene>("TerrainProbe", false)), _origin(origin), _size(size) {
    engine::GameObject& object = _scene->CreateObject("Terrain");
    object.transform().SetPosition(origin);
    // Borrowed pointer: the component belongs to an object in the scene held here, so it must not
    // be used beyond that scene.
    _terrain = object.AddComponent<engine::Terrain>();
    _terrain->SetSize(size);
    SetHeights(resolution, std::move(heights01));
}

// Defined here because destroying the scene pointer needs the full Scene type, which the header
// only declares.
TerrainProbe::~TerrainProbe() = default;

void TerrainProbe::SetHeights(int resolution, std::vector<float> heights01) {
    _terrain->SetHeights(resolution, std::move(heights01));
}

float TerrainProbe::Height(float x, float z) const {
    return _terrain->SampleHeight({x, 0.0f, z});
}

float TerrainProbe::Slope(float x, float z) const {
    const engine::Vector3 normal = _terrain->SampleNormal({x, 0.0f, z});
    // The y of a unit normal is the cosine of the tilt, so 0.5 means 60 degrees. Rounding can push
    // it just past 1, where acos would return NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(normal.y, -1.0f, 1.0f)));
}

bool TerrainProbe::Contains(float x, float z, float margin) const {
    // Edges count as inside, and a positive margin shrinks the area on all four sides.
    return x >= _origin.x + margin && z >= _origin.z + margin &&
           x <= _origin.x + _size.x - margin && z <= _origin.z + _size.z - margin;
}

}  // namespace author
