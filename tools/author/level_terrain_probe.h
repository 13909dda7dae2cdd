#pragma once
// Heights of a terrain outside any running scene: an engine Terrain in a scene
// of its own that is never live, so the generator and the level checks sample
// exactly the surface the game collides with.

#include <memory>
#include <vector>

#include "platform/math.h"

namespace engine {
class Scene;
class Terrain;
}  // namespace engine

namespace author {

class TerrainProbe {
public:
    /// `origin` is the terrain object's world position; `heights01` as Terrain stores them.
    TerrainProbe(const engine::Vector3& origin, const engine::Vector3& size, int resolution,
                 std::vector<float> heights01);
    ~TerrainProbe();
    TerrainProbe(const TerrainProbe&) = delete;
    TerrainProbe& operator=(const TerrainProbe&) = delete;

    void SetHeights(int resolution, std::vector<float> heights01);
    /// World height of the surface under (x, z), clamped to the terrain's edges.
    float Height(float x, float z) const;
    /// Steepness in degrees under (x, z).
    float Slope(float x, float z) const;
    bool Contains(float x, float z, float margin = 0.0f) const;

private:
    std::unique_ptr<engine::Scene> _scene;
    engine::Terrain* _terrain = nullptr;
    engine::Vector3 _origin;
    engine::Vector3 _size;
};

}  // namespace author
