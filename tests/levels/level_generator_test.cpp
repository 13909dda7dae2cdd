// The level generator: descriptions read with precise messages, terrain and
// route geometry, firing-spot triggers placed for the truck to stop at each
// spot, placements measured from a spot, and placeholders filled in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/content/content_fault.h"
#include "tools/author/level_catalog.h"
#include "tools/author/level_generator.h"
#include "tools/author/level_parser.h"
#include "tools/author/level_road.h"
#include "tools/author/level_route.h"
#include "tools/author/level_terrain.h"
#include "tests/support/engine_test.h"

namespace author {
namespace {

using engine::Json;
using engine::Vector2;
using engine::Vector3;

// A small catalog with one entry for each thing the tests need. Values that start with "$" are
// placeholders that the generator replaces for each object. The tests read overrides by position,
// so their order counts: for a tank, TargetToKill is 0, EnemyShootController is 1 and the mover's
// override follows as 2.
Json Catalog() {
    return Json::parse(R"({
      "truck": {"prefab": "Prefabs/Truck", "name": "Truck",
                "overrides": [{"component": "TruckArtilleryController", "fields": {"pathCreator": {"ref": "$route"}, "speed": "$speed"}}]},
      "drone": {"prefab": "Prefabs/Drone"},
      "spot": {"prefab": "Prefabs/Spot", "overrides": [{"component": "StepController", "fields": {"index": "$spot"}}]},
      "bonusEnd": {"prefab": "Prefabs/End"},
      "water": {"prefab": "Prefabs/Water"},
      "videoTruck": {"prefab": "Prefabs/ShowcaseTruck", "name": "Truck"},
      "truckFrontExtent": 3.6, "truckRearExtent": 3.6, "spotHalfDepth": 1.5,
      "common": [{"name": "Game", "components": [{"type": "GameManager"}]}],
      "kinds": {
        "tank": {"instance": {"prefab": "Prefabs/Tank", "overrides": [
                   {"component": "TargetToKill", "fields": {"stepIndex": "$spot"}},
                   {"component": "EnemyShootController", "fields": {"target": {"ref": "$player"}}}]},
                 "moverOverrides": [{"component": "MovementController", "fields": {"pathCreator": {"ref": "$path"}}}],
                 "target": true, "footprint": 4},
        "hostage": {"instance": {"prefab": "Prefabs/Hostage"}, "protected": true},
        "house": {"instance": {"prefab": "Prefabs/House"}, "building": true, "footprint": 5},
        "tree": {"instance": {"prefab": "Prefabs/Tree"}, "footprint": 0}
      }
    })");
}

// The route runs straight north along x = -60. The numbers in "spots" are waypoint indices counted
// from 0, so the truck fires at z = -40 and z = 40. Tests reach the actors by index and by
// generated names such as "tank 2", so new actors belong at the end of the list.
Json Level() {
    return Json::parse(R"({
      "mood": "Day", "seed": 5,
      "terrain": {"size": [300, 100, 300], "ground": 20, "noise": {"amplitude": 4, "scale": 60},
                  "features": [{"type": "hill", "at": [60, 0], "radius": 30, "height": 12}]},
      "route": {"points": [[-60, -120], [-60, -40], [-60, 40], [-60, 110]], "spots": [1, 2], "speed": 12},
      "actors": [
        {"kind": "tank", "spot": 1, "at": {"range": 80, "bearing": 0}},
        {"kind": "tank", "spot": 2, "at": {"range": 90, "bearing": 20}, "path": {"points": [[0, 0], [10, 0], [10, 10]], "speed": 3}},
        {"kind": "house", "at": {"spot": 2, "range": 60, "bearing": -30}},
        {"kind": "hostage", "at": [0, 80]}
      ],
      "scatter": [{"kinds": ["tree"], "count": 40, "area": [[-140, -140], [140, 140]], "seed": 3}]
    })");
}

struct Generated {
    LevelCatalog catalog;
    GeneratedLevel level;
};

// LevelCatalog::Load reads a file, so the JSON makes a trip through a temporary folder. The folder
// lives until the function returns, which is after Load has finished; the second argument to Load
// is a display path, not the place read from.
LevelCatalog ParseCatalog(const Json& json) {
    const testsupport::TempDir folder;
    const std::filesystem::path file = folder.Path() / "catalog.json";
    {
        // The file is closed at the end of this block, before Load opens it, so that no text is
        // still waiting in the stream's buffer.
        std::FILE* out = std::fopen(file.c_str(), "w");
        const std::string text = json.dump();
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    return LevelCatalog::Load(file, "levels/catalog.json");
}

// Runs the whole chain: catalog, parser, generator. The catalog is held in a local so that it
// outlives the generator built on it. A bad description leaves as a ContentFault, whose text opens
// with the path given here.
GeneratedLevel Generate(const Json& level, const Json& catalog = Catalog()) {
    const LevelCatalog parsed = ParseCatalog(catalog);
    return LevelGenerator(parsed).Generate(
        LevelParser::Parse(level, "levels/Test.level.json", "Test"));
}

// Returns an empty string when generation succeeds, so a search for an expected message then fails
// as it should. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const Json& level) {
    try {
        Generate(level);
    } catch (const engine::ContentFault& fault) {
        return fault.Finding().ToString();
    }
    return "";
}

// Searches depth first, a parent before its children, and returns the first match or nullptr. The
// pointer leads into the JSON passed in, so callers keep the generated level in a local for as
// long as they use it.
const Json* FindObject(const Json& objects, const std::string& name) {
    for (const Json& object : objects) {
        if (object.value("name", "") == name) return &object;
        if (object.contains("children")) {
            if (const Json* found = FindObject(object["children"], name)) return found;
        }
    }
    return nullptr;
}

// Reads the position written on the object itself and adds nothing for its parents. The object
// must carry a transform with three numbers.
Vector3 PositionOf(const Json& object) {
    const Json& p = object["transform"]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// A bearing is measured from the gun's rest, which is the truck's right, and grows towards the
// rear. A negative one, like the house's -30, therefore lies ahead of the truck's right side.
// YawOf counts from north instead, so east is 90°.
TEST(LevelGeneratorTest, BearingsTurnLikeTheGun) {
    const Vector3 forward{0.0f, 0.0f, 1.0f};
    const Vector3 rest = LevelGenerator::BearingDirection(forward, 0.0f);
    EXPECT_NEAR(rest.x, 1.0f, 1e-5f);  // the truck's right
    const Vector3 back = LevelGenerator::BearingDirection(forward, 90.0f);
    EXPECT_NEAR(back.z, -1.0f, 1e-5f);  // a positive yaw turns towards the rear
    EXPECT_NEAR(LevelGenerator::YawOf({1.0f, 0.0f, 0.0f}), 90.0f, 1e-4f);
}

TEST(LevelGeneratorTest, SpotsTriggersAndTruckFollowTheRoute) {
    const GeneratedLevel level = Generate(Level());
    ASSERT_EQ(level.spots.size(), 2u);
    const Json& objects = level.scene["objects"];
    const Json* truck = FindObject(objects, "Truck");
    ASSERT_NE(truck, nullptr);
    // The truck starts at the first spot, 0.5 above the ground it rides on.
    EXPECT_NEAR(glm::length(PositionOf(*truck) - level.spots[0].position), 0.0f, 1e-2f);
    // The first trigger lies behind the truck; the second before its stop by
    // the truck's front and the third of its speed it rolls while slowing.
    EXPECT_LT(level.spots[0].triggerDistance, level.spots[0].stopDistance - 3.6f - 1.5f);
    // At speed 12 this is 3.6 + 1.5 - 4 = 1.1 m: the trigger's centre lies just past the stop. The
    // truck's front touches its near face 4 m before the stop, and the truck rolls those 4 m. A
    // change of speed in the level moves the trigger, not the stop.
    EXPECT_NEAR(level.spots[1].triggerDistance - level.spots[1].stopDistance,
                3.6f + 1.5f - 12.0f / 3.0f, 1e-3f);
    const Json* spot2 = FindObject(objects, "Spot 2");
    ASSERT_NE(spot2, nullptr);
    EXPECT_EQ((*spot2)["overrides"][0]["fields"]["index"], 2);
    // The "$speed" text must come out as a number; left as a string, it would not compare equal to
    // 12.0.
    EXPECT_EQ((*truck)["overrides"][0]["fields"]["speed"], 12.0);
}

// Covers the placeholders that tie an actor to the level: its spot number, the player's truck and,
// for a moving actor, its own path.
TEST(LevelGeneratorTest, ActorsGetTheirSpotPathAndPlayer) {
    const GeneratedLevel level = Generate(Level());
    const Json& objects = level.scene["objects"];
    const Json* first = FindObject(objects, "tank 1");
    const Json* second = FindObject(objects, "tank 2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*first)["overrides"][0]["fields"]["stepIndex"], 1);
    EXPECT_EQ((*second)["overrides"][0]["fields"]["stepIndex"], 2);
    const Json* truck = FindObject(objects, "Truck");
    // A reference is written as the target object's id, so "$player" has to become the id this
    // same scene gave the truck.
    EXPECT_EQ((*first)["overrides"][1]["fields"]["target"]["ref"], (*truck)["id"]);
    // 80 m to the right of a truck driving north.
    const Vector3 at = PositionOf(*first);
    EXPECT_NEAR(at.x - level.spots[0].position.x, 80.0f, 0.5f);
    EXPECT_NEAR(at.z, level.spots[0].position.z, 0.5f);
    // The second tank has a "path" in its description, so an object named after it with " Path"
    // added must exist for its MovementController to follow.
    const Json* path = FindObject(objects, "tank 2 Path");
    ASSERT_NE(path, nullptr);
    // Index 2 is the override from the kind's moverOverrides, placed after the two that come with
    // the tank's instance.
    EXPECT_EQ((*second)["overrides"][2]["fields"]["pathCreator"]["ref"], (*path)["id"]);
    // The house is the one kind in the catalog marked as a building. Its path is the group's name
    // followed by the object's generated name.
    EXPECT_EQ(level.buildingPaths, std::vector<std::string>{"Buildings/house 1"});
}

// Compares whole scene documents, ids included, so anything in the generator that varies between
// runs breaks this test. The changed seed shows that the seed does reach the result.
TEST(LevelGeneratorTest, SameDescriptionSameScene) {
    EXPECT_EQ(Generate(Level()).scene, Generate(Level()).scene);
    Json other = Level();
    other["seed"] = 6;
    EXPECT_NE(Generate(other).scene, Generate(Level()).scene);
}

TEST(LevelGeneratorTest, ScatterKeepsOffTheRoadAndTheAimingView) {
    const GeneratedLevel level = Generate(Level());
    const Json* scenery = FindObject(level.scene["objects"], "Scenery");
    ASSERT_NE(scenery, nullptr);
    // Trees that would stand in a forbidden place may be dropped, so fewer than the 40 asked for
    // is fine. The lower bound keeps the loop below from passing on an almost empty list.
    EXPECT_GT((*scenery)["children"].size(), 10u);
    for (const Json& tree : (*scenery)["children"]) {
        const Vector3 p = PositionOf(tree);
        // The route covers z from -120 to 110 at x = -60, so within that stretch |x + 60| is the
        // distance to the middle of the road. Beyond its ends the measure means nothing and is not
        // applied.
        if (p.z > -120.0f && p.z < 110.0f) {
            EXPECT_GT(std::abs(p.x + 60.0f), 12.9f) << "a tree stands by the road";
        }
        for (const SpotPose& spot : level.spots) EXPECT_GT(glm::length(p - spot.position), 14.0f);
    }
}

// Compares heights on both sides of the middle, where noise of amplitude 6 would otherwise leave a
// tilt. The probes at x = ±3 lie inside the 10 m wide road, and z stays within ±60, clear of the
// road's ends at ±90.
TEST(LevelGeneratorTest, TerrainFlattensTheRoadAndPads) {
    TerrainRecipe recipe;
    recipe.size = {200.0f, 100.0f, 200.0f};
    recipe.noiseAmplitude = 6.0f;
    LevelTerrain terrain(recipe, 9);
    const std::vector<Vector2> road{{0.0f, -90.0f}, {0.0f, 90.0f}};
    terrain.FlattenRoad(road, 10.0f, 10.0f);
    for (float z = -60.0f; z <= 60.0f; z += 20.0f) {
        EXPECT_NEAR(terrain.Height({-3.0f, z}), terrain.Height({3.0f, z}), 0.3f) << "z " << z;
    }
    terrain.FlattenPad({50.0f, 50.0f}, 6.0f, 4.0f);
    // Both probes are 4 m from the pad's centre, inside its 6 m radius and so not on the blended
    // edge.
    EXPECT_NEAR(terrain.Height({46.0f, 50.0f}), terrain.Height({54.0f, 50.0f}), 0.3f);
    EXPECT_LT(terrain.Slope({50.0f, 50.0f}), 5.0f);
}

// A route with a bend, so that passing through the middle waypoint is a real demand on the curve.
// The first and last waypoints must lie at distance 0 and at the full length, and the route must
// set out towards the second waypoint.
TEST(LevelGeneratorTest, RouteThroughWaypoints) {
    const RouteGeometry route({{0, 0, 0}, {0, 0, 50}, {30, 0, 100}}, false);
    EXPECT_NEAR(route.DistanceOf(0), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(route.PointAt(route.DistanceOf(1)) - Vector3(0, 0, 50)), 0.0f, 0.2f);
    EXPECT_NEAR(route.DistanceOf(2), route.Length(), 1e-4f);
    EXPECT_NEAR(route.FlatDirectionAt(1.0f).z, 1.0f, 0.05f);
}

// The edits each break one field of a fresh level, and the message must name that field by its
// path in the JSON, array index included.
TEST(LevelGeneratorTest, BadDescriptionsNameTheField) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"unknown key", [](Json& l) { l["colour"] = 1; },
         "levels/Test.level.json: colour: unknown key"},
        {"unknown kind", [](Json& l) { l["actors"][0]["kind"] = "tonk"; },
         "actors[0].kind: unknown kind \"tonk\""},
        {"spot out of range", [](Json& l) { l["actors"][0]["spot"] = 3; },
         "actors[0].spot: must be within 1..2"},
        {"target without spot", [](Json& l) { l["actors"][0].erase("spot"); },
         "actors[0].spot: a target needs the number of its firing spot"},
        {"spots out of order",
         [](Json& l) {
             // Waypoint 2 comes after waypoint 1 on the route, so the second spot in the list
             // would lie behind the first.
             l["route"]["spots"] = {2, 1};
         },
         "route.spots[1]: firing spots must follow each other along the route"},
        {"no room behind the first spot",
         [](Json& l) {
             // Waypoint 0 is the very start of the route, which leaves no stretch behind the truck
             // for the first trigger.
             l["route"]["spots"] = {0, 2};
         },
         "route.spots[0]: the route needs"},
        {"no room after the last spot",
         [](Json& l) {
             // Waypoint 3 is the last one, so no route is left beyond the final stop.
             l["route"]["spots"] = {1, 3};
         },
         "route.points: the route must go on at least 10 m past the last firing spot"},
        {"outside the terrain",
         [](Json& l) {
             l["actors"][3]["at"] = {500, 0};
         },
         "actors[3].at: lies outside the terrain"},
        {"bad feature", [](Json& l) { l["terrain"]["features"][0]["type"] = "volcano"; },
         "terrain.features[0].type: unknown feature \"volcano\""},
        {"duplicate name", [](Json& l) { l["actors"][1]["name"] = "tank 1"; },
         "actors[1].name: two actors are named"},
    };
    for (const Case& c : cases) {
        Json level = Level();
        c.edit(level);
        // The duplicate name case works because the first tank, which has no name of its own, is
        // called "tank 1" by the generator.
        EXPECT_NE(ErrorOf(level).find(c.expected), std::string::npos)
            << c.name << ": " << ErrorOf(level);
    }
}

// The fault here is in the catalog, not the level. A misspelt placeholder must stop generation
// instead of reaching the scene as plain text.
TEST(LevelGeneratorTest, UnknownPlaceholderIsAnError) {
    Json catalog = Catalog();
    catalog["kinds"]["tank"]["instance"]["overrides"][0]["fields"]["stepIndex"] = "$step";
    try {
        Generate(Level(), catalog);
        FAIL() << "generated with an unknown placeholder";
    } catch (const engine::ContentFault& fault) {
        EXPECT_NE(fault.Finding().ToString().find("placeholder \"$step\""), std::string::npos);
    }
}

}  // namespace
}  // namespace author

namespace author {
namespace {

// The "video" flag swaps in the catalog's videoTruck entry. That entry is also named "Truck", so
// lookups by name and references to the player go on working.
TEST(LevelGeneratorTest, ShowcaseHasNoPlayNoSpotsAndNoScreens) {
    engine::Json level = Level();
    level["video"] = true;
    const GeneratedLevel generated = Generate(level);
    const engine::Json& objects = generated.scene["objects"];
    EXPECT_EQ(FindObject(objects, "Spots"), nullptr);
    EXPECT_EQ(FindObject(objects, "Interface"), nullptr);
    const engine::Json* truck = FindObject(objects, "Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ((*truck)["prefab"], "Prefabs/ShowcaseTruck");
    // The enemies' guns still point at it.
    EXPECT_EQ((*FindObject(objects, "tank 1"))["overrides"][1]["fields"]["target"]["ref"],
              (*truck)["id"]);
}

}  // namespace
}  // namespace author

namespace author {
namespace {

// The line is slanted so that the road's cross sections are not lined up with the terrain's axes.
TEST(LevelGeneratorTest, RoadLiesOnTheGroundFacingUp) {
    TerrainRecipe recipe;
    recipe.size = {200.0f, 100.0f, 200.0f};
    recipe.noiseAmplitude = 6.0f;
    LevelTerrain terrain(recipe, 4);
    std::vector<engine::Vector2> line;
    for (float z = -80.0f; z <= 80.0f; z += 2.0f) line.push_back({0.1f * z, z});
    const engine::Mesh road =
        LevelRoad::Build(line, 8.0f, terrain, engine::Color(1.0f), engine::Color(0.5f));
    // The line has 81 points. With 5 vertices across at each that makes 405, and 4 quads across
    // for each of the 80 gaps, at 6 indices a quad, make 1920 indices.
    ASSERT_EQ(road.Vertices().size(), line.size() * 5);
    EXPECT_EQ(road.IndexCount(), (line.size() - 1) * 4 * 6);
    for (const engine::Vertex& v : road.Vertices()) {
        EXPECT_NEAR(v.position.y, terrain.Height({v.position.x, v.position.z}) + LevelRoad::kLift,
                    1e-3f);
        // The normal must point up for the sloping parts too. Triangles wound the other way would
        // give normals that point down.
        EXPECT_GT(v.normal.y, 0.7f) << "the road must face the sky";
    }
}

}  // namespace
}  // namespace author
