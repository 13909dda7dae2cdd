/*
 * Turns a level description and the catalogue's object templates into a scene as JSON, with a road
 * mesh and a list of building paths. Generate lays the route out flat to find the spots and place
 * the actors, shapes the terrain around them, then measures the route again on the finished
 * ground. SceneWriter copies templates, places them and fills their "$name" placeholders from a
 * map of values that some steps copy and extend. Objects refer to one another by ids from one
 * counter. The first problem found in the description throws and ends the run.
 */
#include "tools/author/level_generator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "fracture/geometry/seeded_random.h"
#include "platform/content/content_fault.h"
#include "tools/author/level_road.h"
#include "tools/author/level_route.h"
#include "tools/author/level_terrain.h"

namespace author {

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

// Both heights come from RouteGeometry so that spots and waypoints here agree with it. The truck's
// position uses the ride height; the route's control points use the path lift.
constexpr float kTruckRide = RouteGeometry::kTruckRide;
constexpr float kPathLift = RouteGeometry::kPathLift;
/// Route left after the last firing spot, so the truck never runs off the path's end.
constexpr float kRouteAfterLastSpot = 10.0f;
/// Radius of the flat pad under the truck at each spot, and its fade.
constexpr float kSpotPad = 7.0f;
/// Scenery stays out of this near field of the aiming view (metres, degrees either side).
constexpr float kViewKeepOut = 45.0f;
constexpr float kViewHalfAngle = 65.0f;
/// Where the drone starts along its flight.
constexpr float kFlightStart = 3.0f;
/// Scenery keeps this far from the line between a target and its firing spot.
constexpr float kLaneClearance = 7.0f;

// Reports by throwing, so code after a call can rely on the checked condition, and a level with a
// problem yields no partial result.
[[noreturn]] void Fail(const LevelDescription& level, const std::string& field,
                       const std::string& message) {
    throw engine::ContentFault({level.file, "", field, message});
}

// Rounds to the nearest multiple of step, halves away from zero: 1.23456 with step 0.001 gives
// 1.235. The step must not be zero.
double Round(double value, double step) {
    return std::round(value / step) * step;
}

// Rounding to three decimals keeps float noise out of the scene file. Positions, rotations and
// scales all go through here.
Json Vec(const Vector3& v) {
    return Json::array({Round(v.x, 0.001), Round(v.y, 0.001), Round(v.z, 0.001)});
}

// In a ground-plane Vector2 the y member holds world z. Flat and Xz are the two places that swap
// between the forms; Xz drops the height.
Vector3 Flat(Vector2 p) {
    return {p.x, 0.0f, p.y};
}
Vector2 Xz(const Vector3& v) {
    return {v.x, v.z};
}

/// Fills "$name" placeholders: a string value that is a placeholder becomes its value.
void Substitute(Json& value, const std::map<std::string, Json>& values,
                const LevelDescription& level, const std::string& where) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The whole string has to be the placeholder: "$spot" is replaced, while "Spot $spot"
        // stays as it is because it does not start with the sign.
        if (text.empty() || text[0] != '$') return;
        const auto it = values.find(text);
        if (it == values.end())
            Fail(level, where, "placeholder \"" + text + "\" has no value here");
        // The value keeps its JSON type, so an id or a spot number lands in the field as a number
        // and not as text.
        value = it->second;
    } else if (value.is_object() || value.is_array()) {
        for (auto& item : value) Substitute(item, values, level, where);
    }
}

// Takes the shortest distance to any segment, clamping the projection to the segment's ends. A
// zero-length segment counts as its start point. With fewer than two points there is no segment
// and the result is 1e30, which callers read as far away.
float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& polyline) {
    float best = 1e30f;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const Vector2 ab = polyline[i + 1] - polyline[i];
        const float length2 = glm::dot(ab, ab);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(p - polyline[i], ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (polyline[i] + ab * t)));
    }
    return best;
}

/// Builds the scene's objects, handing out ids.
class SceneWriter {
public:
    SceneWriter(const LevelDescription& level, const LevelCatalog& catalog)
        : _level(level), _catalog(catalog) {}

    int NewId() { return _nextId++; }

    /// A plain object, or a copy of a catalogue object, placed and with its placeholders filled.
    Json Object(const Json& source, const std::string& name, const Vector3& position, float yaw,
                float scale, const std::map<std::string, Json>& values, const std::string& where,
                int id = 0) {
        // Works on a copy, so one template can serve many objects. Placement comes before
        // substitution, which then covers the whole object, including its name.
        Json object = source;
        // With the default id of 0, an id already in the template stays.
        if (id > 0) object["id"] = id;
        if (!name.empty()) object["name"] = name;
        Json& transform = object["transform"];
        if (!transform.is_object()) transform = Json::object();
        transform["position"] = Vec(position);
        // The yaw is added to the template's own rotation, whose pitch and roll are kept. A
        // template turned by 350 and placed with yaw 20 gives 730 mod 360 = 10. With no yaw and no
        // template rotation the field is left out.
        if (yaw != 0.0f || transform.contains("rotation")) {
            const Vector3 base = transform.contains("rotation")
                                     ? Vector3(transform["rotation"][0].get<float>(),
                                               transform["rotation"][1].get<float>(),
                                               transform["rotation"][2].get<float>())
                                     : Vector3(0.0f);
            transform["rotation"] = Vec({base.x, std::fmod(base.y + yaw + 360.0f, 360.0f), base.z});
        }
        // A scale other than 1 replaces the template's scale and is not multiplied with it; at 1
        // the template's own scale stands.
        if (scale != 1.0f) transform["scale"] = Vec(Vector3(float(Round(scale, 0.001))));
        Substitute(object, values, _level, where);
        return object;
    }

    static Json Group(const std::string& name) {
        return Json{{"name", name}, {"children", Json::array()}};
    }

private:
    // Held by reference: the level and the catalogue must outlive the writer.
    const LevelDescription& _level;
    const LevelCatalog& _catalog;
    // Starts at 1 because Object takes an id of 0 to mean that none was given.
    int _nextId = 1;
};

// An actor after its defaults are settled: final name, ground position and yaw. The two pointers
// refer to the level's actor and the catalogue's kind without owning them, so it is for use inside
// Generate only.
struct ResolvedActor {
    const LevelActor* actor = nullptr;
    const ActorKind* kind = nullptr;
    std::string name;
    std::string field;  // "actors[3]"
    Vector2 point{0.0f};
    float yaw = 0.0f;
};

// Writes a path as its control points, with the vertex spacing taken from RouteGeometry's
// constant. The caller passes an id it has already reserved, so that movers can name the path in a
// field.
Json PathObject(const std::string& name, const RouteGeometry& route, bool closed, int id) {
    Json points = Json::array();
    for (const Vector3& p : route.ControlPoints()) points.push_back(Vec(p));
    return Json{
        {"id", id},
        {"name", name},
        {"components",
         Json::array({Json{{"type", "PathCreator"},
                           {"fields", Json{{"controlPoints", points},
                                           {"isClosed", closed},
                                           {"vertexSpacing", RouteGeometry::kSpacing}}}}})}};
}

}  // namespace

// Finds the truck's right from its forward direction, then turns it by the bearing. With forward
// (0, 0, 1), bearing 0 gives (1, 0, 0) and bearing 90 gives (0, 0, -1), straight behind the truck.
// Forward must be level and not zero, since the result is normalised.
Vector3 LevelGenerator::BearingDirection(const Vector3& forward, float bearing) {
    const Vector3 right{forward.z, 0.0f, -forward.x};
    const float a = glm::radians(bearing);
    // A yaw of a turns +x towards −z (the engine's left-handed y rotation).
    return glm::normalize(Vector3(right.x * std::cos(a) + right.z * std::sin(a), 0.0f,
                                  -right.x * std::sin(a) + right.z * std::cos(a)));
}

// Yaw 0 looks along +z and 90 along +x. Adding 360 before the modulo brings negative angles into
// range: (-1, 0, 0) gives -90 and so 270.
float LevelGenerator::YawOf(const Vector3& direction) {
    return std::fmod(glm::degrees(std::atan2(direction.x, direction.z)) + 360.0f, 360.0f);
}

// The order of steps matters: actors need the flat spots, the terrain needs the actors, and
// heights may be read only once all flattening is done. Spot numbers in the description count from
// 1 and must name a spot of the route. A level that is not a bonus needs at least one spot, since
// the first places the truck and the last is checked against the route's end.
GeneratedLevel LevelGenerator::Generate(const LevelDescription& level) const {
    GeneratedLevel out;
    SceneWriter writer(level, _catalog);
    const LevelRoute& routeDesc = level.route;
    const int spotCount = int(routeDesc.spots.size());

    // The route in the ground plane: where the spots are and what the road flattens.
    std::vector<Vector3> flatWaypoints;
    for (Vector2 p : routeDesc.points) flatWaypoints.push_back(Flat(p));
    const RouteGeometry flatRoute(flatWaypoints, false);

    // These poses serve only to place actors and pads. Their distances run along the flat route
    // and differ from those over hills, so the poses that go into the result are computed afresh
    // further down.
    std::vector<SpotPose> flatSpots;
    for (int k = 0; k < spotCount; ++k) {
        SpotPose pose;
        pose.stopDistance = flatRoute.DistanceOf(size_t(routeDesc.spots[size_t(k)]));
        pose.position = flatRoute.PointAt(pose.stopDistance);
        pose.forward = flatRoute.FlatDirectionAt(pose.stopDistance);
        flatSpots.push_back(pose);
    }

    // Actors in the ground plane.
    std::vector<ResolvedActor> actors;
    std::map<std::string, int> kindCounts;
    std::map<std::string, int> names;
    for (size_t i = 0; i < level.actors.size(); ++i) {
        const LevelActor& actor = level.actors[i];
        ResolvedActor resolved;
        resolved.actor = &actor;
        resolved.field = "actors[" + std::to_string(i) + "]";
        resolved.kind = &_catalog.Kind(actor.kind, level.file, resolved.field + ".kind");
        if (resolved.kind->target && actor.spot == 0 && !level.bonus) {
            Fail(level, resolved.field + ".spot", "a target needs the number of its firing spot");
        }
        // An actor that is no target may still carry a spot number when its place is measured from
        // a spot.
        if (!resolved.kind->target && actor.spot != 0 && !actor.at.fromSpot) {
            Fail(level, resolved.field + ".spot", "only targets belong to a firing spot");
        }
        Vector3 spotPosition{0.0f};
        bool hasSpot = false;
        if (actor.at.fromSpot) {
            if (level.bonus)
                Fail(level, resolved.field + ".at",
                     "a bonus level has no firing spots to measure from");
            const SpotPose& pose = flatSpots[size_t(actor.at.spot - 1)];
            const Vector3 p =
                pose.position + BearingDirection(pose.forward, actor.at.bearing) * actor.at.range;
            resolved.point = Xz(p);
            spotPosition = pose.position;
            hasSpot = true;
        } else {
            resolved.point = actor.at.point;
            // A target placed by world point has no range or bearing, but its spot is still known,
            // so it can be turned to face the gun.
            if (actor.spot > 0 && !level.bonus) {
                spotPosition = flatSpots[size_t(actor.spot - 1)].position;
                hasSpot = true;
            }
        }
        if (actor.yaw) {
            resolved.yaw = *actor.yaw;
        } else if (resolved.kind->faceGun && hasSpot) {
            // The direction runs from the actor to the spot, so the actor looks at the truck.
            resolved.yaw = YawOf(Flat(Xz(spotPosition) - resolved.point));
        } else {
            // Spreads the headings by list position while keeping them repeatable: actors 0, 1, 2
            // and 3 get 0, 137, 274 and 51 degrees. Inserting an actor changes the default yaw of
            // those after it.
            resolved.yaw = float((i * 137) % 360);
        }
        // Named actors count too, so an unnamed actor that follows a named one of its kind gets
        // number 2. A default name can therefore clash with one the author chose, which the next
        // check reports.
        const int number = ++kindCounts[actor.kind];
        resolved.name = actor.name.empty() ? actor.kind + " " + std::to_string(number) : actor.name;
        if (names[resolved.name]++ > 0)
            Fail(level, resolved.field + ".name", "two actors are named \"" + resolved.name + "\"");
        actors.push_back(resolved);
    }

    // The ground.
    LevelTerrain terrain(level.terrain, level.seed);
    // One line serves three uses: flattening the ground, building the road mesh and keeping
    // scenery off the road.
    const std::vector<Vector2> roadLine = flatRoute.Polyline(2.0f);
    if (!level.bonus)
        terrain.FlattenRoad(roadLine, level.terrain.roadWidth, level.terrain.roadBlend);
    // The pads come after the road, and all shaping is finished before the first height is read
    // below. Flattening anything later would leave objects already placed at the old height.
    for (const SpotPose& pose : flatSpots)
        terrain.FlattenPad(Xz(pose.position), kSpotPad, kSpotPad);
    for (const ResolvedActor& a : actors) {
        if (!terrain.Contains(a.point, 1.0f))
            Fail(level, a.field + ".at", "lies outside the terrain");
        // Actors with an altitude get no pad, as they do not stand on the ground. The pad's radius
        // grows with the actor's scale; its fade does not.
        if (a.actor->altitude == 0.0f && a.kind->footprint > 0.0f) {
            terrain.FlattenPad(a.point, a.kind->footprint * a.actor->scale, a.kind->footprint);
        }
    }

    // The route over the ground, and where its spots and triggers lie on it.
    std::vector<Vector3> waypoints;
    for (Vector2 p : routeDesc.points) {
        if (!terrain.Contains(p, 2.0f))
            Fail(level, "route.points", "a waypoint lies outside the terrain");
        // A bonus flight keeps every waypoint at the one altitude, while the truck's route follows
        // the ground.
        waypoints.push_back(
            {p.x, level.bonus ? routeDesc.altitude : terrain.Height(p) + kPathLift, p.y});
    }
    const RouteGeometry route(waypoints, false);
    for (int k = 0; k < spotCount; ++k) {
        SpotPose pose;
        // Measured again because climbs make the route longer than its flat outline; the trigger
        // distances below build on this value.
        pose.stopDistance = route.DistanceOf(size_t(routeDesc.spots[size_t(k)]));
        const Vector3 p = route.PointAt(pose.stopDistance);
        // The height is taken from the terrain and not from the path, whose points are raised by a
        // different amount.
        pose.position = {p.x, terrain.Height(Xz(p)) + kTruckRide, p.z};
        pose.forward = route.FlatDirectionAt(pose.stopDistance);
        // The truck enters a trigger with its front and then slows from its
        // cruising speed to 0 over 1 s (out-quad: a third of that speed in metres).
        const float halfDepth = _catalog.spotHalfDepth;
        // The trigger's front edge ends 2 m behind the truck's rear, and its back edge must not
        // lie before the route's start. With a rear extent of 4 and a half depth of 3, a stop at
        // 12 m puts the trigger at 3 m, just far enough.
        if (k == 0) {
            // The first spot's trigger lies behind the truck's start, where the truck never drives.
            pose.triggerDistance = pose.stopDistance - _catalog.truckRearExtent - halfDepth - 2.0f;
            if (pose.triggerDistance < halfDepth) {
                Fail(level, "route.spots[0]",
                     "the route needs " +
                         std::to_string(
                             int(std::ceil(_catalog.truckRearExtent + 2.0f * halfDepth + 2.0f))) +
                         " m behind the first firing spot");
            }
        } else {
            // Places the trigger so that the truck's front meets its near edge when the truck is a
            // third of its speed short of the stop. At speed 12 braking begins 4 m before the
            // spot.
            pose.triggerDistance =
                pose.stopDistance + halfDepth + _catalog.truckFrontExtent - routeDesc.speed / 3.0f;
            // The trigger must begin at least 1 m ahead of the truck's front as it stands at the
            // previous spot, or it would be entered too early. The extents cancel out, so spots
            // must lie a third of the speed plus 1 m apart: 5 m at speed 12.
            const float previous =
                out.spots.back().stopDistance + _catalog.truckFrontExtent + halfDepth + 1.0f;
            if (pose.triggerDistance < previous) {
                Fail(level, "route.spots[" + std::to_string(k) + "]",
                     "lies too close to the spot before it");
            }
        }
        out.spots.push_back(pose);
    }
    if (!level.bonus && route.Length() - out.spots.back().stopDistance < kRouteAfterLastSpot) {
        Fail(level, "route.points", "the route must go on at least 10 m past the last firing spot");
    }

    Json objects = Json::array();
    // Reserved before any object is written, because spots and other templates may refer to the
    // player or the route ahead of the object itself.
    const int playerId = writer.NewId();
    const int routeId = writer.NewId();
    std::map<std::string, Json> values{
        {"$player", playerId}, {"$route", routeId}, {"$speed", Round(routeDesc.speed, 0.001)}};

    // Mood with the level's terrain.
    {
        Json mood{{"prefab", "Prefabs/Level/Moods/" + level.mood}, {"name", "Mood"}};
        // The mood prefab brings its own ground and sun; the overrides replace the terrain's
        // position and data, and the sun's rotation only if the level gives one.
        mood["overrides"] = Json::array(
            {Json{{"path", "Ground"}, {"transform", Json{{"position", Vec(terrain.Origin())}}}},
             Json{{"path", "Ground"},
                  {"component", "Terrain"},
                  {"fields", Json{{"heightmapResolution", terrain.Resolution()},
                                  {"size", Vec(terrain.Size())},
                                  {"heights", terrain.NormalizedHeights()}}}}});
        if (level.sun) {
            mood["overrides"].push_back(
                Json{{"path", "Sun"},
                     {"transform", Json{{"rotation", Vec({level.sun->x, level.sun->y, 0.0f})}}}});
        }
        objects.push_back(mood);
    }

    objects.push_back(PathObject(level.bonus ? "Flight" : "Route", route, false, routeId));
    if (!level.bonus) {
        // The road is built at 0.8 of the flattened width, 8 for the default 10, so it is narrower
        // than the band levelled for it.
        out.road = LevelRoad::Build(roadLine, level.terrain.roadWidth * 0.8f, terrain,
                                    level.terrain.roadColor, level.terrain.roadEdgeColor);
        // The scene holds only this name for the mesh. The geometry itself goes back to the caller
        // in out.road.
        out.roadResource = "Levels/" + level.name + "/Road";
        objects.push_back(
            Json{{"name", "Road"},
                 {"components",
                  Json::array(
                      {Json{{"type", "MeshFilter"}, {"fields", Json{{"mesh", out.roadResource}}}},
                       Json{{"type", "MeshRenderer"},
                            {"fields", Json{{"materials", Json::array({"Materials/VertexColor"})},
                                            {"castShadows", false}}}}})}});
    }

    if (level.video) {
        const SpotPose& start = out.spots.front();
        objects.push_back(writer.Object(_catalog.videoTruck, "", start.position,
                                        YawOf(start.forward), 1.0f, values, "videoTruck",
                                        playerId));
    } else if (!level.bonus) {
        Json spots = SceneWriter::Group("Spots");
        for (int k = 0; k < spotCount; ++k) {
            const SpotPose& pose = out.spots[size_t(k)];
            const Vector3 p = route.PointAt(pose.triggerDistance);
            // A copy, so that "$spot" stays out of the shared values; a template that uses it
            // without being given a number then fails instead of taking a stale one.
            std::map<std::string, Json> spotValues = values;
            spotValues["$spot"] = k + 1;
            spots["children"].push_back(writer.Object(
                _catalog.spot, "Spot " + std::to_string(k + 1), {p.x, terrain.Height(Xz(p)), p.z},
                YawOf(route.FlatDirectionAt(pose.triggerDistance)), 1.0f, spotValues, "spot"));
        }
        objects.push_back(spots);
        const SpotPose& start = out.spots.front();
        objects.push_back(writer.Object(_catalog.truck, "", start.position, YawOf(start.forward),
                                        1.0f, values, "truck", playerId));
    } else {
        // The drone's rig turns to the middle of the targets when play starts.
        Vector2 centre{0.0f};
        int count = 0;
        for (const ResolvedActor& a : actors) {
            if (!a.kind->target) continue;
            centre += a.point;
            ++count;
        }
        // Without targets the centre stays at the world origin, and the guard avoids dividing by
        // zero.
        if (count > 0) centre /= float(count);
        const int pivotId = writer.NewId();
        // Must be set before the drone is written, so its template can name the pivot. It exists
        // only on levels with a drone; elsewhere "$pivot" is reported as having no value.
        values["$pivot"] = pivotId;
        objects.push_back(Json{
            {"id", pivotId},
            {"name", "Target Pivot"},
            {"transform", Json{{"position", Vec({centre.x, terrain.Height(centre), centre.y})}}}});
        // A few metres into the flight: a mover heads from the point a metre behind it.
        const Vector3 start = route.PointAt(kFlightStart);
        objects.push_back(writer.Object(_catalog.drone, "", start,
                                        YawOf(route.FlatDirectionAt(kFlightStart)), 1.0f, values,
                                        "drone", playerId));
        // The end object sits 3 m before the end of the flight, or at its start if the flight is
        // shorter than that.
        const float endDistance = std::max(0.0f, route.Length() - 3.0f);
        objects.push_back(writer.Object(_catalog.bonusEnd, "", route.PointAt(endDistance),
                                        YawOf(route.FlatDirectionAt(endDistance)), 1.0f, values,
                                        "bonusEnd"));
    }

    if (!level.video) {
        Json common = SceneWriter::Group("Interface");
        for (const Json& piece : _catalog.common) {
            Json object = piece;
            Substitute(object, values, level, "common");
            common["children"].push_back(object);
        }
        objects.push_back(common);
    }

    // Actors, grouped by what they mean to the level.
    Json targets = SceneWriter::Group("Targets");
    Json protectedGroup = SceneWriter::Group("Protected");
    Json buildings = SceneWriter::Group("Buildings");
    Json props = SceneWriter::Group("Props");
    Json paths = SceneWriter::Group("Paths");
    for (const ResolvedActor& a : actors) {
        const LevelActor& actor = *a.actor;
        std::map<std::string, Json> actorValues = values;
        // Actors without a spot get 1, and on a bonus level every actor does, so "$spot" is filled
        // in for any template.
        actorValues["$spot"] = level.bonus ? 1 : std::max(actor.spot, 1);
        const float ground = terrain.Height(a.point);
        Json object =
            writer.Object(a.kind->instance, a.name, {a.point.x, ground + actor.altitude, a.point.y},
                          a.yaw, actor.scale, actorValues, a.field);
        // Entries are appended in a fixed order: the template's, then the mover's, then the
        // author's. An array left empty is removed at the end.
        if (!object.contains("overrides")) object["overrides"] = Json::array();
        if (actor.path) {
            // Dense waypoints on the ground (or at the actor's altitude above it).
            std::vector<Vector3> flat;
            // The offsets are added to the actor's position as they are; its yaw and scale do not
            // turn or stretch the path.
            for (Vector2 offset : actor.path->points) flat.push_back(Flat(a.point + offset));
            const RouteGeometry shape(flat, actor.path->closed);
            std::vector<Vector3> points;
            // Steps are at least 4 m and grow on long paths to keep to about 48 points: a 100 m
            // path gets 25 points 4 m apart, a 480 m path gets 48 points 10 m apart. Stopping half
            // a step early avoids a last point almost on top of the path's end.
            const float step = std::max(4.0f, shape.Length() / 48.0f);
            for (float d = 0.0f; d < shape.Length() - step * 0.5f; d += step) {
                const Vector3 p = shape.Path().GetPointAtDistance(d);
                if (!terrain.Contains(Xz(p), 1.0f))
                    Fail(level, a.field + ".path", "leaves the terrain");
                points.push_back(
                    {p.x, terrain.Height(Xz(p)) + std::max(actor.altitude, 0.05f), p.z});
            }
            if (!actor.path->closed) {
                // Movers loop: an open path is driven there and back, so nothing jumps to its
                // start.
                points.push_back(shape.PointAt(shape.Length()));
                // Adds the way back without repeating either end: A, B, C becomes A, B, C, B, and
                // closing the loop leads from B to A. That is why the path below is written as
                // closed in both cases.
                for (size_t i = points.size() - 2; i > 0; --i) points.push_back(points[i]);
            }
            const int pathId = writer.NewId();
            paths["children"].push_back(
                PathObject(a.name + " Path", RouteGeometry(points, true), true, pathId));
            // "$path" and the path's own "$speed" hold for the mover entries alone. In the actor's
            // template and in the author's overrides "$speed" is the route's speed, and "$path"
            // has no value.
            std::map<std::string, Json> moverValues = actorValues;
            moverValues["$path"] = pathId;
            moverValues["$speed"] = Round(actor.path->speed, 0.001);
            Json mover = a.kind->moverOverrides;
            if (mover.empty())
                Fail(level, a.field + ".path",
                     "kind \"" + actor.kind + "\" cannot move along a path");
            Substitute(mover, moverValues, level, a.field + ".path");
            for (const Json& entry : mover) object["overrides"].push_back(entry);
        }
        Json extra = actor.overrides;
        Substitute(extra, actorValues, level, a.field + ".overrides");
        for (const Json& entry : extra) object["overrides"].push_back(entry);
        if (object["overrides"].empty()) object.erase("overrides");
        // The first match decides, so a kind marked both target and building lands among the
        // targets and is not listed in buildingPaths.
        if (a.kind->target) {
            targets["children"].push_back(object);
        } else if (a.kind->protectedKind) {
            protectedGroup["children"].push_back(object);
        } else if (a.kind->building) {
            // This path has to match the group's name and the object's name in the scene. The
            // check for duplicate actor names keeps it unique.
            out.buildingPaths.push_back("Buildings/" + a.name);
            buildings["children"].push_back(object);
        } else {
            props["children"].push_back(object);
        }
    }
    // Groups without children are left out of the scene.
    for (Json* group : {&targets, &protectedGroup, &buildings, &props, &paths}) {
        if (!(*group)["children"].empty()) objects.push_back(*group);
    }

    // Water sheets.
    if (!level.water.empty()) {
        Json water = SceneWriter::Group("Water");
        for (size_t i = 0; i < level.water.size(); ++i) {
            const WaterPlane& plane = level.water[i];
            const Vector2 center = (plane.min + plane.max) * 0.5f;
            Json sheet =
                writer.Object(_catalog.water, "Water " + std::to_string(i + 1),
                              {center.x, plane.height, center.y}, 0.0f, 1.0f, values, "water");
            // Set after the call because Object can only scale evenly. A sheet from (-20, 0) to
            // (40, 30) is centred at (10, 15) and scaled by (60, 1, 30).
            sheet["transform"]["scale"] =
                Vec({plane.max.x - plane.min.x, 1.0f, plane.max.y - plane.min.y});
            water["children"].push_back(sheet);
        }
        objects.push_back(water);
    }

    // Scenery, kept off the road, the actors, the water and the aiming views.
    Json scenery = SceneWriter::Group("Scenery");
    std::vector<Vector2> placed;
    for (size_t r = 0; r < level.scatter.size(); ++r) {
        const ScatterRule& rule = level.scatter[r];
        const std::string field = "scatter[" + std::to_string(r) + "]";
        std::vector<const ActorKind*> kinds;
        for (size_t k = 0; k < rule.kinds.size(); ++k) {
            kinds.push_back(&_catalog.Kind(rule.kinds[k], level.file,
                                           field + ".kinds[" + std::to_string(k) + "]"));
        }
        // Each rule has its own sequence, so changing one rule's count does not alter the numbers
        // another draws. Rules with equal seeds in a level draw the same numbers, so rules sharing
        // an area need different seeds.
        SeededRandom random(level.seed * 7919u + rule.seed);
        int made = 0;
        // Gives up after 30 tries per wanted piece, 300 for a count of 10. A crowded area ends up
        // with fewer pieces and no error.
        for (int attempt = 0; attempt < rule.count * 30 && made < rule.count; ++attempt) {
            const Vector2 p{random.Range(rule.min.x, rule.max.x),
                            random.Range(rule.min.y, rule.max.y)};
            // Taken modulo the list's size, so a rule with a count needs at least one kind.
            // Position, kind, yaw and scale are all drawn before any test, so a rejected candidate
            // uses as many draws as an accepted one.
            const ActorKind& kind = *kinds[size_t(random.Next() % kinds.size())];
            const float yaw = random.Range(0.0f, 360.0f);
            const float scale = random.Range(rule.scaleMin, rule.scaleMax);
            if (!terrain.Contains(p, 2.0f) || terrain.Slope(p) > 35.0f) continue;
            // Measured from the middle of the road: with the default width of 10 and clearance of
            // 8, scenery starts 13 m away.
            if (!level.bonus &&
                DistanceToPolyline(p, roadLine) < level.terrain.roadWidth * 0.5f + rule.clearance)
                continue;
            bool clear = true;
            for (const WaterPlane& w : level.water) {
                // Within 2 m of the sheet's rectangle a point is refused only if the ground lies
                // lower than half a metre above the water, so higher ground inside the rectangle
                // can still carry scenery.
                if (p.x > w.min.x - 2 && p.x < w.max.x + 2 && p.y > w.min.y - 2 &&
                    p.y < w.max.y + 2 && terrain.Height(p) < w.height + 0.5f) {
                    clear = false;
                }
            }
            for (const ResolvedActor& a : actors) {
                if (glm::length(p - a.point) < rule.clearance + a.kind->footprint) clear = false;
                // Nothing grows in the line of fire from a target's spot.
                if (a.kind->target && a.actor->spot > 0 &&
                    size_t(a.actor->spot) <= out.spots.size()) {
                    const Vector2 from = Xz(out.spots[size_t(a.actor->spot - 1)].position);
                    if (DistanceToPolyline(p, {from, a.point}) < kLaneClearance) clear = false;
                }
            }
            for (const SpotPose& pose : out.spots) {
                const Vector2 offset = p - Xz(pose.position);
                const float distance = glm::length(offset);
                const Vector3 gun = BearingDirection(pose.forward, 0.0f);
                // The tiny offset keeps a point exactly on the spot from being normalised as a
                // zero vector, and the clamp keeps rounding from pushing the cosine outside what
                // acos accepts.
                const float angle = glm::degrees(std::acos(
                    std::clamp(glm::dot(glm::normalize(Flat(offset) + Vector3(1e-6f, 0, 0)), gun),
                               -1.0f, 1.0f)));
                // Nothing stands within 14 m in any direction. Beyond that only the gun's side is
                // kept free: at 30 m, a piece 50 degrees off the gun's rest direction is refused
                // and one at 80 degrees is allowed.
                if (distance < 14.0f || (distance < kViewKeepOut && angle < kViewHalfAngle))
                    clear = false;
            }
            // Covers pieces of earlier rules too, with the current rule's clearance deciding the
            // gap: 2.8 m at the default of 8.
            for (Vector2 q : placed) {
                if (glm::length(p - q) < rule.clearance * 0.35f) clear = false;
            }
            if (!clear) continue;
            placed.push_back(p);
            ++made;
            scenery["children"].push_back(writer.Object(
                kind.instance, "", {p.x, terrain.Height(p), p.y}, yaw, scale, values, field));
        }
    }
    if (!scenery["children"].empty()) objects.push_back(scenery);

    // Extra objects can use the shared placeholders but not "$spot" or "$path". Any id they bring
    // must differ from those handed out above, which count up from 1.
    for (const Json& extra : level.extraObjects) {
        Json object = extra;
        Substitute(object, values, level, "objects");
        objects.push_back(object);
    }
    out.scene = Json{{"objects", objects}};
    return out;
}

}  // namespace author
