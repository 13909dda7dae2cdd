#pragma once
// Turns a level description into a scene document: the mood prefab with the
// level's terrain, the route (a path hugging the terrain) with one trigger per
// firing spot, the truck or the drone, the pieces every level scene holds, the
// actors with their targets' spot numbers, paths and links to the player, and
// the scattered scenery. Deterministic: one description gives one file.

#include <string>
#include <vector>

#include <optional>

#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/render/mesh.h"
#include "tools/author/level_catalog.h"
#include "tools/author/level_description.h"

namespace author {

/// Where the truck stands at a firing spot: the gun's rest direction is its right.
struct SpotPose {
    engine::Vector3 position{0.0f};  // the truck's origin
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    float stopDistance = 0.0f;  // along the route
    float triggerDistance = 0.0f;
};

struct GeneratedLevel {
    engine::Json scene;                      // {"objects": [...]}
    std::vector<std::string> buildingPaths;  // objects to break, as scene paths
    std::vector<SpotPose> spots;
    /// The road's mesh, to be written as the resource `roadResource` names.
    std::optional<engine::Mesh> road;
    std::string roadResource;  // "Levels/Level3/Road"
};

class LevelGenerator {
public:
    explicit LevelGenerator(const LevelCatalog& catalog) : _catalog(catalog) {}

    /// Throws engine::ContentFault naming the level file and field.
    GeneratedLevel Generate(const LevelDescription& level) const;

    /// The direction of a bearing from a spot: the truck's right turned by a
    /// yaw of `bearing` degrees, as the gun turns.
    static engine::Vector3 BearingDirection(const engine::Vector3& forward, float bearing);
    /// The yaw (degrees) of an object looking along `direction`.
    static float YawOf(const engine::Vector3& direction);

private:
    const LevelCatalog& _catalog;
};

}  // namespace author
