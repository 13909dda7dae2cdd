#pragma once
// The heightfield of a level: rolling noise from the level's seed, the
// recipe's hills, plateaus, basins and ridges, then a flattened road along the
// route and flat pads under the actors. Heights are sampled through the
// engine's own Terrain, so what the generator places on the ground stands on
// exactly the surface the game collides with.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "tools/author/level_description.h"
#include "tools/author/level_terrain_probe.h"

namespace author {

class LevelTerrain {
public:
    LevelTerrain(const TerrainRecipe& recipe, uint64_t seed);
    ~LevelTerrain();
    LevelTerrain(const LevelTerrain&) = delete;
    LevelTerrain& operator=(const LevelTerrain&) = delete;

    /// Flattens a band along a polyline (x, z), following a smoothed height
    /// profile so the road climbs gently.
    void FlattenRoad(const std::vector<engine::Vector2>& polyline, float width, float blend);
    /// Levels a disc to the height at its centre, fading out over `blend`.
    void FlattenPad(engine::Vector2 center, float radius, float blend);

    /// World height of the ground under (x, z), on the surface the game uses.
    float Height(engine::Vector2 point) const;
    /// Steepness in degrees under (x, z).
    float Slope(engine::Vector2 point) const;
    bool Contains(engine::Vector2 point, float margin = 0.0f) const;

    /// The Terrain object's world position (its corner at the base).
    engine::Vector3 Origin() const;
    const engine::Vector3& Size() const { return _recipe.size; }
    int Resolution() const { return _recipe.resolution; }
    /// Samples 0–1 of the size's height, row-major by z, as the Terrain stores them.
    std::vector<float> NormalizedHeights() const;

private:
    /// Height above the base from noise and features alone.
    float BaseHeight(engine::Vector2 point) const;
    float Noise(engine::Vector2 point) const;
    engine::Vector2 SamplePoint(int x, int z) const;
    void Publish();  // hands the grid to the sampling terrain

    TerrainRecipe _recipe;
    uint64_t _seed;
    std::vector<float> _heights;           // metres above the base, row-major by z
    std::unique_ptr<TerrainProbe> _probe;  // samples the grid as the game will
};

}  // namespace author
