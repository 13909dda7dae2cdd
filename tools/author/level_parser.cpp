/*
 * Turns a level's JSON into a LevelDescription, rejecting malformed input at the first fault
 * found. ParseFile loads the text and derives the scene name, then Parse walks the top-level
 * sections and hands each to a reader that checks its keys before its values. Order matters in two
 * places: the bonus flag decides how the route is read, and the route's number of firing spots
 * limits the spot numbers that actors may use.
 */
#include "tools/author/level_parser.h"

#include <climits>

#include "platform/content/content_json.h"
#include "tools/author/level_json.h"

namespace author {

namespace {

// Fails on the whole list when it is too short, but on the single element when one is malformed,
// such as "route.points[3]".
std::vector<engine::Vector2> Points(const LevelJson& json, size_t minimum) {
    json.RequireArray();
    if (json.Size() < minimum) json.Fail("needs at least " + std::to_string(minimum) + " points");
    std::vector<engine::Vector2> points;
    for (size_t i = 0; i < json.Size(); ++i) points.push_back(json[i].Vector2());
    return points;
}

// The kind is settled first because it decides which members are read: a ridge runs from "at" to
// "to" and has a width, while the others are round and have a radius.
TerrainFeature ReadFeature(const LevelJson& json) {
    json.RequireKeys({"type", "at", "to", "radius", "width", "height"});
    const std::string type = json["type"].String();
    TerrainFeature feature;
    if (type == "hill") {
        feature.kind = TerrainFeature::Kind::Hill;
    } else if (type == "plateau") {
        feature.kind = TerrainFeature::Kind::Plateau;
    } else if (type == "basin") {
        feature.kind = TerrainFeature::Kind::Basin;
    } else if (type == "ridge") {
        feature.kind = TerrainFeature::Kind::Ridge;
    } else {
        json["type"].Fail("unknown feature \"" + type + "\" (hill, plateau, basin, ridge)");
    }
    feature.at = json["at"].Vector2();
    if (feature.kind == TerrainFeature::Kind::Ridge) {
        feature.to = json["to"].Vector2();
        // A ridge is given by its full width but stored as a half width, so a width of 12 becomes
        // a radius of 6 and the smallest allowed width of 1 becomes 0.5.
        feature.radius = json["width"].Float(1.0f) * 0.5f;
    } else {
        if (json.Has("to")) json["to"].Fail("only a ridge has an end");
        feature.radius = json["radius"].Float(1.0f);
    }
    feature.height = json["height"].Float(0.0f);
    return feature;
}

// Size and ground are required. Center, resolution, noise, road and features may be left out, and
// then keep the defaults of TerrainRecipe.
TerrainRecipe ReadTerrain(const LevelJson& json) {
    json.RequireKeys({"center", "size", "resolution", "ground", "noise", "road", "features"});
    TerrainRecipe terrain;
    if (json.Has("center")) terrain.center = json["center"].Vector2();
    terrain.size = json["size"].Vector3();
    if (terrain.size.x < 10.0f || terrain.size.y < 1.0f || terrain.size.z < 10.0f) {
        json["size"].Fail("must be at least [10, 1, 10]");
    }
    terrain.resolution = json.Int("resolution", terrain.resolution, 17, 257);
    terrain.ground = json["ground"].Float(0.0f);
    // Ground is a height within 0..size.y: with a size of [200, 30, 200], 30 passes and 31 fails.
    if (terrain.ground > terrain.size.y)
        json["ground"].Fail("must lie within the terrain's height");
    // Noise is optional as a block, but once it is given, amplitude and scale are both required;
    // only octaves can still fall back.
    if (json.Has("noise")) {
        const LevelJson noise = json["noise"];
        noise.RequireKeys({"amplitude", "scale", "octaves"});
        terrain.noiseAmplitude = noise["amplitude"].Float(0.0f);
        terrain.noiseScale = noise["scale"].Float(1.0f);
        terrain.noiseOctaves = noise.Int("octaves", terrain.noiseOctaves, 1, 8);
    }
    if (json.Has("road")) {
        const LevelJson road = json["road"];
        road.RequireKeys({"width", "blend", "color", "edgeColor"});
        terrain.roadWidth = road["width"].Float(0.0f);
        terrain.roadBlend = road["blend"].Float(0.0f);
        if (road.Has("color")) terrain.roadColor = engine::Color(road["color"].Vector3(), 1.0f);
        if (road.Has("edgeColor"))
            terrain.roadEdgeColor = engine::Color(road["edgeColor"].Vector3(), 1.0f);
    }
    if (json.Has("features")) {
        const LevelJson features = json["features"];
        features.RequireArray();
        for (size_t i = 0; i < features.Size(); ++i)
            terrain.features.push_back(ReadFeature(features[i]));
    }
    return terrain;
}

// A bonus route needs an altitude and must not list spots; any other route needs one to three
// spots and must not give an altitude. The wrong member is an error, not ignored, so a level that
// mixes the two forms is caught here.
LevelRoute ReadRoute(const LevelJson& json, bool bonus) {
    json.RequireKeys({"points", "spots", "speed", "altitude"});
    LevelRoute route;
    route.points = Points(json["points"], 2);
    route.speed = json["speed"].Float(0.1f);
    if (bonus) {
        if (json.Has("spots")) json["spots"].Fail("a bonus flight has no firing spots");
        route.altitude = json["altitude"].Float();
        // Leaves the spots empty, so Parse later counts zero spots for a bonus level.
        return route;
    }
    if (json.Has("altitude")) json["altitude"].Fail("only a bonus flight has an altitude");
    const LevelJson spots = json["spots"];
    spots.RequireArray();
    if (spots.Size() < 1 || spots.Size() > 3) spots.Fail("a level has one to three firing spots");
    for (size_t i = 0; i < spots.Size(); ++i) {
        // Each spot is a zero-based index into the route's points, so the points must be read
        // first. With six points the range is 0..5; [1, 4] passes, while [4, 4] and [4, 1] fail at
        // "route.spots[1]" because the indices must strictly rise.
        const int waypoint = spots[i].Int(0, int(route.points.size()) - 1);
        if (!route.spots.empty() && waypoint <= route.spots.back()) {
            spots[i].Fail("firing spots must follow each other along the route");
        }
        route.spots.push_back(waypoint);
    }
    return route;
}

// Accepts two forms: an array is a fixed [x, z] point, and an object is a range and bearing
// measured from a firing spot. Anything else, including a missing value, falls through to
// RequireKeys and fails there.
Placement ReadPlacement(const LevelJson& json, int defaultSpot, int spotCount) {
    Placement placement;
    if (json.Value().is_array()) {
        placement.point = json.Vector2();
        return placement;
    }
    json.RequireKeys({"spot", "range", "bearing"});
    placement.fromSpot = true;
    // Spot numbers here count from 1, unlike the route's zero-based waypoint indices. Without its
    // own "spot" the placement takes the actor's, or 1 if the actor has none. The upper limit is
    // raised to 1 so that spot 1 stays valid on a bonus level, whose count is zero.
    placement.spot = json.Int("spot", defaultSpot > 0 ? defaultSpot : 1, 1, std::max(spotCount, 1));
    placement.range = json["range"].Float(0.0f);
    placement.bearing = json.Float("bearing", 0.0f);
    return placement;
}

ActorPath ReadPath(const LevelJson& json) {
    json.RequireKeys({"points", "closed", "speed"});
    ActorPath path;
    path.points = Points(json["points"], 2);
    path.closed = json.Bool("closed", true);
    path.speed = json["speed"].Float(0.0f);
    return path;
}

LevelActor ReadActor(const LevelJson& json, int spotCount, bool bonus) {
    json.RequireKeys(
        {"comment", "kind", "name", "spot", "at", "yaw", "altitude", "scale", "path", "overrides"});
    LevelActor actor;
    actor.kind = json["kind"].String();
    actor.name = json.String("name", "");
    // Read before "at", since the placement uses this spot as its default.
    if (json.Has("spot")) {
        actor.spot = json["spot"].Int(1, bonus ? 1 : std::max(spotCount, 1));
    }
    actor.at = ReadPlacement(json["at"], actor.spot, spotCount);
    if (json.Has("yaw")) actor.yaw = json["yaw"].Float();
    actor.altitude = json.Float("altitude", 0.0f);
    // The lower limit of 0.05 keeps a given scale from being zero or negative.
    actor.scale = json.Has("scale") ? json["scale"].Float(0.05f) : 1.0f;
    if (json.Has("path")) actor.path = ReadPath(json["path"]);
    if (json.Has("overrides")) {
        json["overrides"].RequireArray();
        // Only the outer array is checked; the entries are passed on as raw JSON.
        actor.overrides = json["overrides"].Value();
    }
    return actor;
}

ScatterRule ReadScatter(const LevelJson& json) {
    json.RequireKeys({"kinds", "count", "area", "clearance", "scale", "seed"});
    ScatterRule rule;
    const LevelJson kinds = json["kinds"];
    kinds.RequireArray();
    if (kinds.Size() == 0) kinds.Fail("needs at least one kind");
    for (size_t i = 0; i < kinds.Size(); ++i) rule.kinds.push_back(kinds[i].String());
    rule.count = json["count"].Int(0, 5000);
    const LevelJson area = json["area"];
    area.RequireArray();
    if (area.Size() != 2) area.Fail("expected [[minX, minZ], [maxX, maxZ]]");
    rule.min = area[size_t(0)].Vector2();
    rule.max = area[size_t(1)].Vector2();
    // These vectors hold x and z, so their y member is the z coordinate. Both sides must be longer
    // than zero: [[0, 0], [10, 0]] is rejected.
    if (rule.max.x <= rule.min.x || rule.max.y <= rule.min.y)
        area.Fail("the second corner must lie beyond the first");
    rule.clearance = json.Float("clearance", rule.clearance);
    if (json.Has("scale")) {
        const engine::Vector2 scale = json["scale"].Vector2();
        // Equal bounds are allowed and fix the size, so [1, 1] passes, while [0, 1] and [2, 1]
        // fail.
        if (scale.x <= 0.0f || scale.y < scale.x)
            json["scale"].Fail("expected [min, max] with 0 < min ≤ max");
        rule.scaleMin = scale.x;
        rule.scaleMax = scale.y;
    }
    // The lower limit of 0 matters because a negative int would turn into a huge value in the
    // unsigned cast.
    rule.seed = uint64_t(json.Int("seed", 1, 0, INT_MAX));
    return rule;
}

WaterPlane ReadWater(const LevelJson& json) {
    json.RequireKeys({"area", "height"});
    WaterPlane water;
    const LevelJson area = json["area"];
    area.RequireArray();
    if (area.Size() != 2) area.Fail("expected [[minX, minZ], [maxX, maxZ]]");
    water.min = area[size_t(0)].Vector2();
    water.max = area[size_t(1)].Vector2();
    // Has no lower limit, so water may lie below zero.
    water.height = json["height"].Float();
    return water;
}

}  // namespace

LevelDescription LevelParser::ParseFile(const std::filesystem::path& path,
                                        const std::string& displayName) {
    std::string sceneName = path.filename().string();
    // The scene name is the file name without the level extension; a name with another ending is
    // kept whole.
    if (sceneName.ends_with(kExtension))
        sceneName.resize(sceneName.size() - std::string(kExtension).size());
    // Kept in a named local because the views made during Parse refer into it. The path is used
    // for reading, while errors show displayName.
    const engine::Json document =
        engine::ParseContentJson(engine::ReadContentText(path, displayName), displayName);
    return Parse(document, displayName, sceneName);
}

// Mood, terrain, route and actors are required, though actors may be an empty array. The "comment"
// key is accepted but never read.
LevelDescription LevelParser::Parse(const engine::Json& document, const std::string& displayName,
                                    const std::string& sceneName) {
    const LevelJson json(document, displayName, "");
    json.RequireKeys({"comment", "mood", "sun", "seed", "bonus", "video", "terrain", "route",
                      "actors", "scatter", "water", "objects"});
    LevelDescription level;
    level.file = displayName;
    level.name = sceneName;
    level.mood = json["mood"].String();
    if (json.Has("sun")) level.sun = json["sun"].Vector2();
    level.seed = uint64_t(json.Int("seed", 1, 0, INT_MAX));
    level.bonus = json.Bool("bonus", false);
    level.video = json.Bool("video", false);
    if (level.bonus && level.video) json["video"].Fail("a showcase is no bonus level");
    level.terrain = ReadTerrain(json["terrain"]);
    // Must come after the bonus flag and before the actors, whose spot numbers are checked against
    // the count taken from this route.
    level.route = ReadRoute(json["route"], level.bonus);
    const int spotCount = int(level.route.spots.size());
    const LevelJson actors = json["actors"];
    actors.RequireArray();
    for (size_t i = 0; i < actors.Size(); ++i)
        level.actors.push_back(ReadActor(actors[i], spotCount, level.bonus));
    if (json.Has("scatter")) {
        json["scatter"].RequireArray();
        for (size_t i = 0; i < json["scatter"].Size(); ++i)
            level.scatter.push_back(ReadScatter(json["scatter"][i]));
    }
    if (json.Has("water")) {
        json["water"].RequireArray();
        for (size_t i = 0; i < json["water"].Size(); ++i)
            level.water.push_back(ReadWater(json["water"][i]));
    }
    if (json.Has("objects")) {
        json["objects"].RequireArray();
        // The extra objects are kept as raw JSON, with only the outer array checked.
        level.extraObjects = json["objects"].Value();
    }
    return level;
}

}  // namespace author
