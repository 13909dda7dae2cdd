#include "tools/author/level_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/game_manager.h"
#include "core/level_handlers.h"
#include "core/player_controller.h"
#include "enemies/ally_reference.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/explosive_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/movement_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/path/path_creator.h"
#include "platform/path/vertex_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "tools/author/level_ballistics.h"
#include "tools/author/level_checks_view.h"
#include "tools/author/level_chains.h"
#include "tools/author/level_route.h"
#include "tools/author/level_terrain_probe.h"
#include "tools/author/segment_distance.h"
#include "ui/in_game_controller.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"
#include "ui/win_controller.h"
#include "weapons/artillery_controller.h"
#include "weapons/drone_controller.h"
#include "weapons/end_bonus_level.h"
#include "weapons/step_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace author {

using engine::GameObject;
using engine::Vector3;

namespace {

// Taken from RouteGeometry instead of being repeated, so the stops worked out here follow any
// change made there.
constexpr float kTruckRide = RouteGeometry::kTruckRide;
constexpr float kPathLift = RouteGeometry::kPathLift;
/// Path samples of a moving target, metres apart.
constexpr float kPathSampleStep = 6.0f;
/// The drone's rig looks 5–85° below the horizon.
constexpr float kDronePitchMin = 5.0f;
constexpr float kDronePitchMax = 85.0f;
/// Room around a target's centre that a shell aimed at it may burst in.
constexpr float kTargetExtent = 2.0f;

// Builds the name from the object up to its root, putting each parent in front, as in
// Truck/Turret/Gun.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (engine::Transform* t = object.transform().Parent(); t; t = t->Parent()) {
        path = t->gameObject().Name() + "/" + path;
    }
    return path;
}

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", double(value));
    return text;
}

/// Where shells should meet an object: the centre of its own box or sphere
/// collider, else of the first one below it.
Vector3 AimPoint(const GameObject& object) {
    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
        return object.transform().TransformPoint(box->Center());
    }
    if (auto* sphere = object.GetComponent<engine::SphereCollider>()) {
        return object.transform().TransformPoint(sphere->Center());
    }
    // A child's collider centre is in the child's own space, so it goes through that collider's
    // transform and not the object's. Inactive children count as well.
    if (auto* box = object.GetComponentInChildren<engine::BoxCollider>(true)) {
        return box->transform().TransformPoint(box->Center());
    }
    if (auto* sphere = object.GetComponentInChildren<engine::SphereCollider>(true)) {
        return sphere->transform().TransformPoint(sphere->Center());
    }
    // With no collider to go by, one metre above the origin stands in for the centre.
    return object.transform().Position() + Vector3(0.0f, 1.0f, 0.0f);
}

// Holds references to the caller's scene, file name and rules, so it must not outlive the call to
// Check; only the findings are its own.
struct Context {
    engine::Scene& scene;
    const std::string& file;
    const LevelRules& rules;
    std::vector<engine::ContentFinding> findings;

    // A null object makes a finding about the scene as a whole, with an empty object path.
    void Add(const GameObject* object, const std::string& field, const std::string& message) {
        findings.push_back({file, object ? PathOf(*object) : "", field, message});
    }
};

template <class T>
void RequireOne(Context& context, const char* name) {
    // Inactive objects are counted too, so a hidden menu controller is enough. None and more than
    // one are both reported.
    const size_t count = context.scene.FindObjectsOfType<T>(true).size();
    if (count == 1) return;
    context.Add(nullptr, "",
                std::string("needs exactly one ") + name + ", has " + std::to_string(count));
}

void CheckSingletons(Context& context) {
    RequireOne<Assets::Scripts::Global::GameManager>(context, "GameManager");
    RequireOne<Assets::Scripts::Controllers::UI::WinController>(context, "WinController");
    RequireOne<Assets::Scripts::Controllers::UI::LoseController>(context, "LoseController");
    RequireOne<Assets::Scripts::Controllers::UI::MainMenuController>(context, "MainMenuController");
    RequireOne<Assets::Scripts::Controllers::UI::InGameController>(context, "InGameController");
    RequireOne<PlayerController>(context, "PlayerController");
}

std::unique_ptr<TerrainProbe> ProbeOf(engine::Scene& scene) {
    const auto* terrain = scene.FindObjectOfType<engine::Terrain>();
    // A null probe tells the functions below that there is no ground to test against.
    if (!terrain) return nullptr;
    return std::make_unique<TerrainProbe>(terrain->transform().Position(), terrain->Size(),
                                          terrain->HeightmapResolution(), terrain->Heights());
}

/// The truck's path as the truck lays it at creation: every point on the ground plus 0.15.
engine::VertexPath LaidPath(const engine::PathCreator& creator, const TerrainProbe* ground) {
    std::vector<Vector3> points;
    for (int i = 0; i < creator.NumPoints(); ++i) {
        Vector3 p = creator.LocalToWorld(creator.GetPoint(i));
        // The authored height is replaced, not added to: a point at y 9 over ground at 4 ends up
        // at 4.15.
        if (ground) p.y = ground->Height(p.x, p.z) + kPathLift;
        points.push_back(p);
    }
    // The points are already in world space, hence the identity matrix; the creator's own
    // transform would move them a second time.
    return engine::VertexPath(points, creator.isClosed, creator.vertexSpacing,
                              engine::Matrix4(1.0f));
}

/// The truck's heading at a distance, as it turns while driving (flattened: it levels at a stop).
float YawAt(const engine::VertexPath& path, float distance) {
    // The last metre up to the stop gives the heading: due +z is 0°, due +x is 90°. Two points
    // that coincide once flattened have no heading and yield 0.
    Vector3 d = path.GetPointAtDistance(distance) - path.GetPointAtDistance(distance - 1.0f);
    d.y = 0.0f;
    if (glm::length(d) < 1e-5f) return 0.0f;
    return glm::degrees(std::atan2(d.x, d.z));
}

/// Extents of the truck's colliders along its own forward axis.
void TruckExtents(const GameObject& truck, float& front, float& rear) {
    // Starting from 0 means a truck without a box has no extent. A box centred at z 0.5 with a
    // depth of 6 gives 3.5 in front and 2.5 behind.
    front = 0.0f;
    rear = 0.0f;
    for (auto* box : truck.GetComponents<engine::BoxCollider>()) {
        front = std::max(front, box->Center().z + box->Size().z * 0.5f);
        rear = std::max(rear, -(box->Center().z - box->Size().z * 0.5f));
    }
}

/// Half the depth of a spot's trigger along a direction.
float HalfDepthAlong(const StepController& spot, const Vector3& direction) {
    const auto* box = spot.GetComponent<engine::BoxCollider>();
    if (!box) return 0.0f;
    const engine::Transform& t = spot.transform();
    const Vector3 half = box->Size() * 0.5f * t.LossyScale();
    // Projects the turned box onto the direction by adding each half size, weighted by how far its
    // axis points that way. With half sizes 4, 2 and 1.5, a trigger facing along the route gives
    // 1.5 and one turned sideways gives 4.
    return std::abs(glm::dot(t.Right(), direction)) * half.x +
           std::abs(glm::dot(t.Up(), direction)) * half.y +
           std::abs(glm::dot(t.Forward(), direction)) * half.z;
}

struct Stop {
    Vector3 position{0.0f};
    float yaw = 0.0f;
};

/// The firing spots along the route and where the truck comes to rest at each.
std::map<int, Stop> CheckSpots(Context& context, TruckArtilleryController& truck,
                               const TerrainProbe* ground) {
    std::map<int, Stop> stops;
    GameObject& truckObject = truck.gameObject();
    const auto spots = context.scene.FindObjectsOfType<StepController>(true);
    // The map keeps the spots in order of number, which the walk along the route below depends on.
    // Spots out of range are left out, and of two with the same number the first one found stays.
    std::map<int, const StepController*> byIndex;
    for (const StepController* spot : spots) {
        if (spot->index < 1 || spot->index > context.rules.stepCount) {
            context.Add(&spot->gameObject(), "StepController.index",
                        "spot " + std::to_string(spot->index) + " lies outside 1.." +
                            std::to_string(context.rules.stepCount) +
                            ", the firing spots of this level");
        } else if (!byIndex.emplace(spot->index, spot).second) {
            context.Add(&spot->gameObject(), "StepController.index",
                        "a second spot numbered " + std::to_string(spot->index));
        }
    }
    for (int k = 1; k <= context.rules.stepCount; ++k) {
        if (!byIndex.count(k))
            context.Add(nullptr, "", "has no firing spot numbered " + std::to_string(k));
    }
    const engine::PathCreator* creator = truck.pathCreator.Get();
    if (!creator) {
        if (context.rules.stepCount > 1) {
            context.Add(&truckObject, "TruckArtilleryController.pathCreator",
                        "the truck has no route to drive");
        }
        // A level with a single spot needs no route, as the truck fires from where it stands.
        // Other numbers get no stop here, so CheckTruckReach passes over their targets.
        stops[1] = {truckObject.transform().Position(), truckObject.transform().EulerAngles().y};
        return stops;
    }
    const engine::VertexPath path = LaidPath(*creator, ground);
    float front = 0.0f;
    float rear = 0.0f;
    TruckExtents(truckObject, front, rear);
    const float startDistance =
        path.GetClosestDistanceAlongPath(truckObject.transform().Position());
    // The first stop is the truck's authored pose and is not derived from the trigger; the loop
    // below still checks spot 1 for order and overlap, then skips the rest.
    stops[1] = {truckObject.transform().Position(), truckObject.transform().EulerAngles().y};

    // Lies below the start of the path, so a first spot at distance 0 is not taken to be out of
    // order.
    float previousDistance = -1.0f;
    for (const auto& [index, spot] : byIndex) {
        const float distance = path.GetClosestDistanceAlongPath(spot->transform().Position());
        const float halfDepth = HalfDepthAlong(*spot, path.GetDirectionAtDistance(distance));
        if (distance <= previousDistance) {
            context.Add(&spot->gameObject(), "StepController.index",
                        "spot " + std::to_string(index) +
                            " comes before the spot numbered before it along the route");
        }
        // Updated even after a finding, so each spot is compared with the one just before it:
        // distances 10, 90, 40, 60 give one finding, for the third spot.
        previousDistance = distance;
        // Two stretches of the route overlap if each begins before the other ends. A truck at 10
        // with extents of 3.7 covers 6.3 to 13.7; a trigger with half depth 1.5 centred at 15
        // begins at 13.5 and is reported, one at 16 is clear.
        if (distance - halfDepth < startDistance + front &&
            distance + halfDepth > startDistance - rear) {
            context.Add(&spot->gameObject(), "BoxCollider",
                        "the truck starts inside this spot's trigger, which would start play "
                        "behind the menu");
        }
        if (index == 1) continue;
        // The truck's front meets the trigger, then it slows from its cruising
        // speed to 0 over a second (out-quad): a third of that speed in metres.
        const float stopDistance = distance - halfDepth - front + truck.speed / 3.0f;
        // With the spot at 100, a half depth of 1.5, a front of 3.7 and a speed of 12, the truck
        // rests at 98.8. The last metre of the path is kept free, and a stop beyond that is still
        // recorded so that its targets are tested.
        if (stopDistance >= path.Length() - 1.0f) {
            context.Add(&spot->gameObject(), "",
                        "the truck would run off the end of its route here");
        }
        const Vector3 p = path.GetPointAtDistance(stopDistance);
        // The height is read from the terrain again, since the curve between the laid points need
        // not follow the ground. The ride height then takes the place of the path's lift.
        stops[index] = {
            {p.x, (ground ? ground->Height(p.x, p.z) : p.y - kPathLift) + kTruckRide, p.z},
            YawAt(path, stopDistance)};
    }
    return stops;
}

/// A mover's path sampled every few metres, each point raised by `offset`
/// (`fallback` when it has no path).
std::vector<Vector3> PathPoints(const MovementController& mover, const Vector3& offset,
                                const Vector3& fallback) {
    if (!mover.pathCreator.Get()) return {fallback};
    const engine::VertexPath& path = mover.pathCreator->path();
    std::vector<Vector3> points;
    // The very end is not sampled: a path of 20 m gives points at 0, 6, 12 and 18.
    for (float d = 0.0f; d < path.Length(); d += kPathSampleStep)
        points.push_back(path.GetPointAtDistance(d) + offset);
    // A path of zero length yields no samples, and an empty list would let a target pass
    // unchecked.
    if (points.empty()) points.push_back(fallback);
    return points;
}

/// The points a target can be hit at: where it stands, or along its path.
std::vector<Vector3> TargetPoints(const GameObject& object) {
    const Vector3 aim = AimPoint(object);
    const auto* mover = object.GetComponent<MovementController>();
    if (!mover) return {aim};
    // Only the height of the aim point above the object's origin is carried along the path; its
    // sideways offset is dropped.
    return PathPoints(*mover, {0.0f, aim.y - object.transform().Position().y, 0.0f}, aim);
}

/// The boxes of every active building piece: shells burst on them before their target.
std::vector<engine::Bounds> Obstacles(engine::Scene& scene) {
    std::vector<engine::Bounds> boxes;
    for (const engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
        // The search leaves inactive renderers out, so pieces that are switched off do not block a
        // shot.
        if (renderer->gameObject().Tag() == "DestructibleItem") boxes.push_back(renderer->bounds());
    }
    return boxes;
}

// Tries each active target from the stop that carries its number, point by point along its path.
// The first point that cannot be hit is reported and ends the work on that target, so a long path
// does not fill the list.
void CheckTruckReach(Context& context, TruckArtilleryController& truck,
                     const std::map<int, Stop>& stops, const TerrainProbe* ground) {
    auto* gun = truck.gameObject().GetComponentInChildren<ArtilleryController>(true);
    if (!gun) {
        context.Add(&truck.gameObject(), "", "the truck carries no ArtilleryController");
        return;
    }
    GunReach reach(*gun, truck.transform(), ground);
    reach.SetObstacles(Obstacles(context.scene));
    // Aiming moves the truck from stop to stop, so its pose is kept here and put back at the end;
    // later checks still read the scene.
    const engine::Vector3 homePosition = truck.transform().Position();
    const engine::Quaternion homeRotation = truck.transform().Rotation();
    for (TargetToKill* target : context.scene.FindObjectsOfType<TargetToKill>()) {
        const auto stop = stops.find(target->stepIndex);
        if (stop == stops.end()) continue;  // reported with the spot numbers
        reach.PlaceTruck(stop->second.position, stop->second.yaw);
        const std::vector<Vector3> points = TargetPoints(target->gameObject());
        for (size_t i = 0; i < points.size(); ++i) {
            std::string why;
            if (reach.Aim(points[i], context.rules.hitTolerance, &why)) continue;
            const float distance = glm::length(points[i] - stop->second.position);
            // Below the muzzle a low shot flies over a near target; above it a far one is short.
            const float below = reach.Muzzle(0.0f, GunReach::kPitchMin, nullptr).y - points[i].y;
            context.Add(&target->gameObject(), "TargetToKill.stepIndex",
                        std::string(points.size() > 1 ? "part of its path is " : "") +
                            "not reachable from firing spot " + std::to_string(target->stepIndex) +
                            ": " + why + " (" + Metres(distance) + " away, " +
                            Metres(std::abs(below)) + (below >= 0.0f ? " below" : " above") +
                            " the muzzle)");
            break;
        }
    }
    truck.transform().SetPositionAndRotation(homePosition, homeRotation);
}

/// The flight of a bonus level: where the drone's gun will be along its route.
std::vector<Vector3> FlightPoints(const DroneController& drone) {
    const GameObject& object = drone.gameObject();
    const Vector3 rig =
        drone.modelToRotate.Get() ? drone.modelToRotate->Position() : object.transform().Position();
    // The gun is taken to sit at the rotating model, not at the drone's origin, so this offset is
    // added to each path point.
    const Vector3 offset = rig - object.transform().Position();
    const auto* mover = object.GetComponent<MovementController>();
    if (!mover || !mover->pathCreator.Get()) return {rig};
    const engine::VertexPath& path = mover->pathCreator->path();
    std::vector<Vector3> points;
    // Sampled every 10 m, without the end. A path of zero length leaves the list empty, and then
    // no target counts as seen.
    for (float d = 0.0f; d < path.Length(); d += 10.0f)
        points.push_back(path.GetPointAtDistance(d) + offset);
    return points;
}

bool LineClearOfGround(const Vector3& from, const Vector3& to, const TerrainProbe* ground) {
    if (!ground) return true;
    // Steps are about 2 m long, with no fewer than eight. The start and the last two samples are
    // left out, because a target close to the ground would otherwise block its own line: over 40 m
    // there are 20 steps and the last one tested is at 36 m.
    const int steps = std::max(8, int(glm::length(to - from) / 2.0f));
    for (int i = 1; i < steps - 1; ++i) {
        const Vector3 p = glm::mix(from, to, float(i) / float(steps));
        if (p.y < ground->Height(p.x, p.z) + 0.2f) return false;
    }
    return true;
}

void CheckDroneReach(Context& context, const TerrainProbe* ground) {
    auto* drone = context.scene.FindObjectOfType<DroneController>(true);
    if (!drone) {
        context.Add(nullptr, "", "a bonus level needs a DroneController");
        return;
    }
    // This does not end the check; the views are still tested without the trigger.
    if (context.scene.FindObjectsOfType<EndBonusLevel>(true).empty()) {
        context.Add(nullptr, "",
                    "a bonus level needs an EndBonusLevel trigger at the end of the flight");
    }
    const std::vector<Vector3> flight = FlightPoints(*drone);
    for (TargetToKill* target : context.scene.FindObjectsOfType<TargetToKill>()) {
        for (const Vector3& point : TargetPoints(target->gameObject())) {
            bool seen = false;
            for (const Vector3& gun : flight) {
                const Vector3 d = point - gun;
                // The angle is positive when the gun is higher: 20 m up and 20 m across gives 45°.
                // A target straight beneath is at 90° and out of view.
                const float below = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
                if (below >= kDronePitchMin && below <= kDronePitchMax &&
                    LineClearOfGround(gun, point, ground)) {
                    seen = true;
                    break;
                }
            }
            // One flight sample that sees the point is enough, but a moving target needs that for
            // all its sampled points. The first unseen one is reported and ends the work on this
            // target.
            if (!seen) {
                context.Add(&target->gameObject(), "",
                            "the drone never sees it 5–85° below the horizon with the ground out "
                            "of the way");
                break;
            }
        }
    }
}

void CheckSpotTargets(Context& context) {
    std::map<int, int> perSpot;
    for (const TargetToKill* target : context.scene.FindObjectsOfType<TargetToKill>()) {
        if (target->stepIndex < 1 || target->stepIndex > context.rules.stepCount) {
            context.Add(&target->gameObject(), "TargetToKill.stepIndex",
                        std::to_string(target->stepIndex) + " lies outside 1.." +
                            std::to_string(context.rules.stepCount) +
                            ", the firing spots of this level");
        }
        // Targets with a wrong number are counted under that number, so they do not fill a gap at
        // a real spot.
        ++perSpot[target->stepIndex];
    }
    // A bonus level is checked as a single spot, so it needs at least one target numbered 1.
    const int spots = context.rules.bonus ? 1 : context.rules.stepCount;
    for (int k = 1; k <= spots; ++k) {
        if (!perSpot[k]) {
            context.Add(nullptr, "",
                        context.rules.bonus
                            ? "a bonus level needs targets"
                            : "firing spot " + std::to_string(k) + " has no target");
        }
    }
}

/// Where an enemy gun fires from: its own position, or along its carrier's path.
std::vector<Vector3> GunPoints(const EnemyShootController& gun) {
    const auto* mover = gun.gameObject().GetComponentInParent<MovementController>();
    if (!mover) return {gun.transform().Position()};
    // The gun's offset from its carrier is taken in the authored pose and added unturned to each
    // path point.
    return PathPoints(*mover, gun.transform().Position() - mover->transform().Position(),
                      gun.transform().Position());
}

/// Where a gun's fire at the truck ends: a homing rocket bursts on the truck; a
/// straight shell passes it (it bursts on nothing of the player's) and flies on
/// until it meets the ground.
Vector3 FireEnd(const EnemyShootController& gun, const Vector3& from, const Vector3& truck,
                const TerrainProbe* ground) {
    constexpr float kStep = 1.0f;
    constexpr float kFlightMax = 400.0f;  // across the whole terrain
    // Without terrain there is no place for a shell to land, so the truck is the end of the line
    // for both kinds.
    if (gun.isAutoShoot || !ground) return truck;
    const Vector3 direction = glm::normalize(truck - from);
    Vector3 p = truck;
    // Goes on from the truck a metre at a time. For a gun 10 m higher and 50 m across, with the
    // truck 1 m over flat ground, the path drops about 0.2 m per step and ends at the sixth, just
    // below the surface.
    for (float flown = 0.0f; flown < kFlightMax; flown += kStep) {
        if (p.y < ground->Height(p.x, p.z)) break;
        p += direction * kStep;
    }
    return p;
}

/// Enemy shells and rockets fly straight at the truck and burst on the first
/// hostage or ally they meet, and a straight shell's burst where it lands past the
/// truck kills the people near it: no one may stand in either from a gun that
/// reaches a spot.
void CheckLinesOfFire(Context& context, const std::vector<const GameObject*>& people,
                      const std::map<int, Stop>& stops, const TerrainProbe* ground) {
    // Beyond a person's own sphere: the shell's size, the muzzle's offset from the
    // gun's pivot, and a rocket's turn as it homes.
    constexpr float kClearance = 3.0f;
    // A person is reported once, for the first gun and stop that endanger them, however many
    // others do.
    std::set<const GameObject*> reported;
    for (const EnemyShootController* gun :
         context.scene.FindObjectsOfType<EnemyShootController>()) {
        if (!gun->target.Get()) continue;
        for (const Vector3& from : GunPoints(*gun)) {
            for (const auto& [index, stop] : stops) {
                // A stop at or beyond the gun's radius draws no fire from this position. A moving
                // gun may still reach it from another point of its path.
                if (glm::length(stop.position - from) >= gun->radius) continue;
                const Vector3 end = FireEnd(*gun, from, stop.position, ground);
                for (const GameObject* person : people) {
                    if (reported.count(person)) continue;
                    const auto* sphere = person->GetComponent<engine::SphereCollider>();
                    // Without a sphere a person counts as 1 m in radius, which makes the limit 4
                    // m; with a sphere of 0.5 m it is 3.5 m.
                    const float reach = (sphere ? sphere->Radius() : 1.0f) + kClearance;
                    const Vector3 at = AimPoint(*person);
                    const float distance = DistanceToSegment(at, from, end);
                    const float fromBurst = glm::length(at - end);
                    const std::string gunAt =
                        PathOf(gun->gameObject()) + " at firing spot " + std::to_string(index);
                    if (distance <= reach) {
                        context.Add(
                            person, "",
                            "stands " + Metres(distance) + " from the line of fire of " + gunAt);
                    } else if (!gun->isAutoShoot && fromBurst <= context.rules.enemyShellBlast) {
                        // Reached only if the line passes clear of the person, who may still stand
                        // beyond its end but within the burst.
                        context.Add(person, "",
                                    "stands " + Metres(fromBurst) + " from where the shells of " +
                                        gunAt + " land");
                    } else {
                        // Skips the insert below, so a person not endangered here is still tested
                        // against the other guns and stops.
                        continue;
                    }
                    reported.insert(person);
                }
            }
        }
    }
}

/// Every target of a spot whole on the screen of the aiming view (level_checks_view.h).
void CheckAimingView(Context& context, TruckArtilleryController& truck,
                     const std::map<int, Stop>& stops, const TerrainProbe* ground) {
    std::map<int, SpotPose> poses;
    for (const auto& [index, stop] : stops) poses[index] = {stop.position, stop.yaw};
    for (const ViewFinding& finding :
         AimingViewCheck::Check(context.scene, truck, poses, ground, Obstacles(context.scene)))
        context.Add(finding.target, "TargetToKill.stepIndex", finding.message);
}

/// A rocket gun of a later spot's target would wear the truck down at a spot
/// where the player cannot answer it yet: its range must end short of every
/// earlier firing spot. (Straight shells never harm the truck.)
void CheckRocketsWaitForTheirSpot(Context& context, const std::map<int, Stop>& stops) {
    for (const EnemyShootController* gun :
         context.scene.FindObjectsOfType<EnemyShootController>()) {
        const auto* target = gun->gameObject().GetComponentInParent<TargetToKill>();
        if (!gun->isAutoShoot || !gun->target.Get() || !target) continue;
        std::optional<std::string> reaches;
        for (const Vector3& from : GunPoints(*gun)) {
            for (const auto& [index, stop] : stops) {
                const float distance = glm::length(stop.position - from);
                if (index >= target->stepIndex || distance >= gun->radius || reaches) continue;
                reaches = "its rockets reach firing spot " + std::to_string(index) + " (" +
                          Metres(distance) + " away, range " + Metres(gun->radius) +
                          ") before the player can fire at it from spot " +
                          std::to_string(target->stepIndex);
            }
        }
        if (reaches) context.Add(&gun->gameObject(), "EnemyShootController.radius", *reaches);
    }
}

/// The scene's explosive props, each where its body is (the middle of its
/// model; the explosion goes off at the body's centre of mass).
std::vector<ExplosiveProp> ExplosivePropsOf(engine::Scene& scene) {
    std::vector<ExplosiveProp> props;
    for (const ExplosiveController* explosive : scene.FindObjectsOfType<ExplosiveController>()) {
        ExplosiveProp prop{&explosive->gameObject(),
                           explosive->transform().Position() + Vector3(0.0f, 0.5f, 0.0f),
                           explosive->radius, explosive->radiusEnemy, 0.5f};
        if (const auto* renderer =
                explosive->gameObject().GetComponentInChildren<engine::MeshRenderer>()) {
            prop.point = renderer->bounds().center;
            prop.size = glm::length(renderer->bounds().extents);
        }
        props.push_back(prop);
    }
    return props;
}

/// No one in the damage of a chain: a prop goes off, its blast sets off the
/// props it reaches, theirs the next, and each of them hurts what stands
/// within its damage radius. Every prop can start a chain itself, so the
/// chains reach no farther than the props' own blasts together; a finding
/// names a chain that sets the prop off from elsewhere, when there is one.
void CheckChainReach(Context& context, const GameObject& person,
                     const std::vector<ExplosiveProp>& props) {
    // The blast goes off where the prop's body is at that moment: allow for a
    // push from the blast that set it off.
    constexpr float kClearance = 1.0f;
    const Vector3 at = AimPoint(person);
    const std::vector<std::vector<ChainLink>> chains = ChainsOf(props);
    for (size_t hit = 0; hit < props.size(); ++hit) {
        const ExplosiveProp& prop = props[hit];
        const float distance = glm::length(at - prop.point);
        if (distance > prop.radiusEnemy + kClearance) continue;
        std::string message = "stands " + Metres(distance) + " from " + PathOf(*prop.object) +
                              ", inside its blast (" + Metres(prop.radiusEnemy) + ")";
        for (const std::vector<ChainLink>& chain : chains) {
            auto setOffBy = [&chain](size_t prop) {
                for (const ChainLink& link : chain) {
                    if (link.prop == prop) return std::optional<size_t>(link.setOffBy);
                }
                return std::optional<size_t>();
            };
            if (chain.front().prop == hit || !setOffBy(hit)) continue;
            std::string route = PathOf(*prop.object);
            for (size_t current = hit; current != chain.front().prop;) {
                current = *setOffBy(current);
                route = PathOf(*props[current].object) + " → " + route;
            }
            message += ", which a chain sets off: " + route;
            break;
        }
        context.Add(&person, "", message);
        return;
    }
}

void CheckProtected(Context& context, const std::map<int, Stop>& stops,
                    const TerrainProbe* ground) {
    struct Blast {
        Vector3 point;
        float radius;
        const GameObject* source;
    };
    std::vector<Blast> blasts;
    const float shell = context.rules.bonus ? context.rules.droneBlast : context.rules.shellBlast;
    for (const TargetToKill* target : context.scene.FindObjectsOfType<TargetToKill>()) {
        for (const Vector3& p : TargetPoints(target->gameObject()))
            blasts.push_back({p, shell + kTargetExtent, &target->gameObject()});
    }
    // A prop invites a shot as a target does.
    const std::vector<ExplosiveProp> props = ExplosivePropsOf(context.scene);
    for (const ExplosiveProp& prop : props)
        blasts.push_back({prop.point, shell + kTargetExtent, prop.object});
    std::vector<const GameObject*> people;
    for (const HostageController* hostage : context.scene.FindObjectsOfType<HostageController>())
        people.push_back(&hostage->gameObject());
    for (const AllyReference* ally : context.scene.FindObjectsOfType<AllyReference>())
        people.push_back(&ally->gameObject());
    CheckLinesOfFire(context, people, stops, ground);
    for (const GameObject* person : people) {
        const Vector3 at = AimPoint(*person);
        bool inBlast = false;
        for (const Blast& blast : blasts) {
            const float distance = glm::length(at - blast.point);
            if (distance > blast.radius || blast.source == person) continue;
            context.Add(person, "",
                        "stands " + Metres(distance) + " from " + PathOf(*blast.source) +
                            ", inside the blast of a shot at it (" + Metres(blast.radius) + ")");
            inBlast = true;
            break;
        }
        if (!inBlast) CheckChainReach(context, *person, props);
    }
}

}  // namespace

LevelRules LevelRules::ForScene(int sceneNumber) {
    LevelRules rules;
    rules.sceneNumber = sceneNumber;
    // Scenes 21 and 22 are loaded for the later passes through loop levels 1 and 2.
    const int level = sceneNumber;
    // Scene 21 gives level 21 with loop level 1, while scene 7 gives 7 for both. The step count is
    // asked for with the pair, the bonus flag with the loop level alone.
    const int loopLevel = sceneNumber == 21 ? 1 : sceneNumber == 22 ? 2 : sceneNumber;
    rules.stepCount = Assets::Scripts::Utils::LevelHandlers::StepCountFor(level, loopLevel);
    rules.bonus = Assets::Scripts::Utils::LevelHandlers::IsBonusLoopLevel(loopLevel);
    return rules;
}

std::vector<engine::ContentFinding> LevelChecks::Check(engine::Scene& scene,
                                                       const std::string& file,
                                                       const LevelRules& rules) {
    Context context{scene, file, rules, {}};
    CheckSingletons(context);
    CheckSpotTargets(context);
    const std::unique_ptr<TerrainProbe> ground = ProbeOf(scene);
    if (!ground) context.Add(nullptr, "", "has no Terrain");
    std::map<int, Stop> stops;
    if (rules.bonus) {
        CheckDroneReach(context, ground.get());
    } else if (auto* truck = scene.FindObjectOfType<TruckArtilleryController>(true)) {
        stops = CheckSpots(context, *truck, ground.get());
        CheckTruckReach(context, *truck, stops, ground.get());
        CheckRocketsWaitForTheirSpot(context, stops);
        CheckAimingView(context, *truck, stops, ground.get());
    } else {
        context.Add(nullptr, "", "a level needs the truck (TruckArtilleryController)");
    }
    CheckProtected(context, stops, ground.get());
    return context.findings;
}

}  // namespace author
