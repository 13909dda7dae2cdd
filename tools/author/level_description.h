#pragma once
// A level as its author writes it (content/levels/LevelN.level.json, format in
// docs/levels.md): mood, terrain recipe and seed, the truck's route with its
// firing spots (or the drone's flight on a bonus level), the actors (targets,
// allies, hostages, buildings, props) and scattered scenery. The generator
// (LevelGenerator) turns it into a scene file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/reflection.h"

namespace author {

/// One shape added to the noise of a terrain. Points are world (x, z).
struct TerrainFeature {
    enum class Kind { Hill, Plateau, Basin, Ridge };
    Kind kind = Kind::Hill;
    engine::Vector2 at{0.0f};  // centre, or the start of a ridge
    engine::Vector2 to{0.0f};  // the end of a ridge
    float radius = 30.0f;      // hill, plateau, basin; half the width of a ridge
    float height = 10.0f;      // metres; a basin goes down by it
};

struct TerrainRecipe {
    engine::Vector2 center{0.0f};  // world (x, z) of the terrain's middle
    engine::Vector3 size{400.0f, 100.0f, 400.0f};
    int resolution = 129;         // samples per side
    float ground = 20.0f;         // height of flat ground above the terrain's base (world y 0)
    float noiseAmplitude = 3.0f;  // metres of rolling ground
    float noiseScale = 60.0f;     // metres per noise cell of the first octave
    int noiseOctaves = 4;
    float roadWidth = 10.0f;  // flattened band along the route
    float roadBlend = 14.0f;  // metres over which the band fades into the hills
    engine::Color roadColor{0.62f, 0.52f, 0.38f, 1.0f};      // the worn middle of the road
    engine::Color roadEdgeColor{0.47f, 0.40f, 0.30f, 1.0f};  // and its edges
    std::vector<TerrainFeature> features;
};

/// Where an actor stands: a world (x, z), or a range and bearing from a firing
/// spot (bearing 0 is the gun at rest, the truck's right; positive turns the
/// gun as a positive yaw does, towards the truck's rear).
struct Placement {
    bool fromSpot = false;
    engine::Vector2 point{0.0f};
    int spot = 1;
    float range = 0.0f;
    float bearing = 0.0f;
};

/// A looping path of a moving actor: offsets (x, z) from where it stands.
struct ActorPath {
    std::vector<engine::Vector2> points;
    bool closed = true;
    float speed = 5.0f;
};

struct LevelActor {
    std::string kind;  // an entry of the catalogue's "kinds"
    std::string name;  // object name; the kind and a number by default
    int spot = 0;      // firing spot of a target; 0 for what is no target
    Placement at;
    std::optional<float> yaw;  // degrees; by default the actor faces the gun
    float altitude = 0.0f;     // metres above the terrain (aircraft)
    float scale = 1.0f;
    std::optional<ActorPath> path;
    engine::Json overrides = engine::Json::array();  // scene override entries, passed through
};

/// Scenery scattered at random over an area, kept clear of the route, the
/// firing lanes and the actors.
struct ScatterRule {
    std::vector<std::string> kinds;  // catalogue kinds, drawn in turn at random
    int count = 0;
    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};
    float clearance = 8.0f;  // metres kept free around the route and actors
    float scaleMin = 0.85f;
    float scaleMax = 1.2f;
    uint64_t seed = 1;
};

/// A flat sheet of water at a world height over a rectangle.
struct WaterPlane {
    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};
    float height = 0.0f;
};

struct LevelRoute {
    std::vector<engine::Vector2> points;  // waypoints (x, z) of the truck's or the drone's path
    std::vector<int> spots;               // waypoint index of each firing spot, in order
    float speed = 10.0f;                  // cruising speed, path units per second
    float altitude = 0.0f;                // the drone's height above the terrain
};

struct LevelDescription {
    std::string file;  // as messages name it: "levels/Level3.level.json"
    std::string name;  // the scene name: "Level3"
    std::string mood;  // Prefabs/Level/Moods/<mood>
    /// The sun's pitch and yaw (degrees) when the level turns the mood's sun, so
    /// that it lights the targets from behind the aiming view.
    std::optional<engine::Vector2> sun;
    uint64_t seed = 1;
    bool bonus = false;  // played from the drone
    /// A showcase for the promotional video: no player, firing spots or screens;
    /// a stand-in truck at the first spot, and whatever the actors script.
    bool video = false;
    TerrainRecipe terrain;
    LevelRoute route;
    std::vector<LevelActor> actors;
    std::vector<ScatterRule> scatter;
    std::vector<WaterPlane> water;
    /// Extra root objects of the scene, in the scene file format, passed through
    /// (the showcase camera of the video scene).
    engine::Json extraObjects = engine::Json::array();
};

}  // namespace author
