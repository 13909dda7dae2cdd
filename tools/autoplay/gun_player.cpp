#include "tools/autoplay/gun_player.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/input/input_state.h"
#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "tools/autoplay/pointer_gestures.h"
#include "tools/autoplay/screen_buttons.h"
#include "tools/autoplay/sight.h"
#include "tools/autoplay/target_tracker.h"
#include "weapons/artillery_controller.h"
#include "weapons/bullet.h"
#include "weapons/fire_button_controller.h"
#include "weapons/reload_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

/// The gun is on target when its path passes this close to the point, metres:
/// a still target is hit squarely; a moving one is led from a measured speed.
constexpr float kStillTolerance = 0.3f;
constexpr float kMovingTolerance = 1.0f;
/// Targets slower than this (m/s) count as still.
constexpr float kMovingSpeed = 0.5f;
/// Shots in a row without damage after which a target is named in the report.
constexpr int kShrugs = 5;
/// Turns smaller than this are below what a drag can set, degrees.
constexpr float kFinestDegrees = 0.002f;
/// Seconds from the decision to fire until the shell leaves: the tap's frames.
constexpr float kFireDelay = float(PointerGestures::kTapHoldFrames + 2) / 60.0f;
/// The path may touch the ground this close before the point (a shell aimed at a
/// vehicle bursts at its feet as well), metres.
constexpr float kGroundGrace = 3.0f;
constexpr float kGroundClearance = 0.3f;
/// A shell's path may pass no closer to a hostage or an ally than this, metres.
constexpr float kPathClearance = 4.0f;
constexpr int kPathSamples = 48;

}  // namespace

GunPlayer::GunPlayer(engine::Scene& scene, TruckArtilleryController& truck, TargetTracker& tracker,
                     bool aimAtHostages, bool bySight)
    : _truck(&truck), _tracker(tracker), _aimAtHostages(aimAtHostages), _bySight(bySight) {
    _gun = truck.GetArtilleryController();
    _fireButton = scene.FindObjectOfType<FireButtonController>(true);
    _reload = scene.FindObjectOfType<ReloadController>(true);
    _terrain = engine::Terrain::ActiveTerrain();
}

void GunPlayer::Act(engine::Scene& scene, PointerGestures& finger, const Vector2& screenSize, double time) {
    ArtilleryController* gun = _gun.Get();
    FireButtonController* fire = _fireButton.Get();
    ReloadController* reload = _reload.Get();
    if (!gun || !fire || !reload || !_truck) return;
    _tracker.NoteResults(time);

    // A kind with no shell left fires nothing: switch on to one that has some.
    if (fire->IsEmpty()) {
        TapButton(scene, fire->switchButton.Get(), screenSize, finger);
        return;
    }

    const GunAim aim(*gun);
    const std::optional<Plan> plan = _aimAtHostages ? PlanHostageShot(aim) : PlanShot(aim, time);
    if (!plan) return;
    if (!OnTarget(aim, *plan)) {
        DragAxes(scene, screenSize, aim.AxisMovementTo(LeadForDrag(aim, *plan, screenSize)), finger);
        return;
    }
    if (!reload->IsReload() || fire->IsPressed()) return;
    if (!TapButton(scene, fire->button.Get(), screenSize, finger)) return;
    _lastTarget = plan->target ? plan->target->name : "hostages";
    if (TrackedTarget* target = plan->target) target->NoteShot(time, kFireDelay + plan->flightSeconds);
}

bool GunPlayer::OnTarget(const GunAim& aim, const Plan& plan) const {
    Vector3 muzzle, velocity;
    aim.CurrentLaunch(muzzle, velocity);
    const bool moving = plan.target && glm::length(plan.target->velocity) > kMovingSpeed;
    // An aim at the edge of the range passes the point at some distance of its own.
    const float tolerance = std::max(moving ? kMovingTolerance : kStillTolerance, aim.Miss(plan.aim, plan.point) + 0.05f);
    if (GunAim::Miss(muzzle, velocity, plan.point) <= tolerance) return true;
    // Closer than the finger can turn it: good enough.
    const Vector2 degrees = aim.AxisMovementTo(plan.aim) * _gun->speedRotation;
    return std::abs(degrees.x) < kFinestDegrees && std::abs(degrees.y) < kFinestDegrees;
}

GunAim::Solution GunPlayer::LeadForDrag(const GunAim& aim, const Plan& plan, const Vector2& screenSize) const {
    if (!plan.target || glm::length(plan.target->velocity) <= kMovingSpeed) return plan.aim;
    // A moving target goes on moving while the finger drags: aim where it will be once the drag is over.
    const Vector2 pixels = aim.AxisMovementTo(plan.aim) * float(screenSize.y) /
                           (engine::InputState::kAxisUnitsPerPixel * float(engine::InputState::kReferenceHeight));
    const float dragSeconds = float(PointerGestures::DragFrames(pixels)) / 60.0f;
    std::string why;
    const std::optional<Plan> led = PlanFor(aim, *plan.target, dragSeconds, why);
    return led ? led->aim : plan.aim;
}

std::optional<GunPlayer::Plan> GunPlayer::PlanShot(const GunAim& aim, double time) {
    const int step = _truck->GetTargetStep();
    std::optional<Plan> best;
    std::tuple<int, int, int, float> bestScore;
    std::string why;
    for (TrackedTarget& target : _tracker.Targets()) {
        if (!target.IsAlive() || target.StepIndex() != step) continue;
        if (target.shotsWithoutDamage >= kShrugs) {
            char shrugged[96];
            std::snprintf(shrugged, sizeof shrugged, " took %d shots in a row without damage", target.shotsWithoutDamage);
            why += (why.empty() ? "" : "; ") + target.name + shrugged;
        }
        if (time < target.busyUntil) continue;
        const engine::Camera* camera = engine::Camera::main();
        if (_bySight && (!camera || !target.marker || !Sight::Sees(*camera, *target.marker.Get()))) {
            why += (why.empty() ? "" : "; ") + target.name + " is not seen on the screen";
            continue;
        }
        std::string problem;
        std::optional<Plan> plan = PlanFor(aim, target, 0.0f, problem);
        if (!plan) {
            char where[96];
            std::snprintf(where, sizeof where, " at (%.1f, %.1f, %.1f): ", target.position.x, target.position.y,
                          target.position.z);
            why += (why.empty() ? "" : "; ") + target.name + where + problem;
            continue;
        }
        // Guns that fire back first (air defence before all: it stops shells),
        // then targets that have not shrugged off shots, then the nearest turn.
        const float turn = std::abs(plan->aim.yaw - aim.Yaw()) + std::abs(plan->aim.pitch - aim.Pitch());
        const auto score = std::make_tuple(target.airDefence ? 0 : 1, target.firesBack ? 0 : 1,
                                           target.shotsWithoutDamage, turn);
        if (!best || score < bestScore) {
            best = plan;
            bestScore = score;
        }
    }
    _blocked = why.empty() ? "" : "spot " + std::to_string(step) + ": " + why;
    return best;
}

std::optional<GunPlayer::Plan> GunPlayer::PlanFor(const GunAim& aim, TrackedTarget& target, float delay,
                                                  std::string& why) const {
    const Bullet* bullet = _gun->GetCurrentBullet();
    // Seconds of flight per second of the speed-1 path.
    const float timeScale = 1.0f / std::sqrt(bullet ? bullet->speed : 1.5f);
    std::optional<Plan> found;
    Vector3 point = target.position;
    float flight = 0.0f;
    // Lead a moving target: aim where it will be when the shell gets there.
    for (int i = 0; i < 3; ++i) {
        point = TargetTracker::Predict(target, delay + kFireDelay + flight);
        const std::vector<GunAim::Solution> solutions = aim.Solve(point);
        std::vector<GunAim::Solution> clear;
        why.clear();
        for (const GunAim::Solution& solution : solutions) {
            const std::string obstruction = Obstruction(aim, solution, point, true);
            if (obstruction.empty()) {
                clear.push_back(solution);
            } else if (why.empty()) {
                why = obstruction;
            }
        }
        if (solutions.empty()) why = OutOfReach(aim, point);
        if (clear.empty()) return {};
        // After shots that did nothing, try the other arcs.
        const GunAim::Solution& chosen = clear[size_t(target.shotsWithoutDamage) % clear.size()];
        flight = chosen.flightTime * timeScale;
        found = Plan{&target, point, chosen, flight};
        if (glm::length(target.velocity) < 0.05f) break;
    }
    return found;
}

std::optional<GunPlayer::Plan> GunPlayer::PlanHostageShot(const GunAim& aim) {
    for (const ProtectedThing& thing : _tracker.Protected()) {
        if (!thing.hostages || !thing.IsAlive()) continue;
        for (const GunAim::Solution& solution : aim.Solve(thing.position)) {
            if (Obstruction(aim, solution, thing.position, false).empty()) {
                return Plan{nullptr, thing.position, solution, 0.0f};
            }
        }
    }
    _blocked = "no hostage can be hit from here";
    return {};
}

std::string GunPlayer::OutOfReach(const GunAim& aim, const Vector3& point) {
    Vector3 muzzle, ahead;
    aim.Launch(0.0f, GunAim::kPitchMin, muzzle, ahead);
    const Vector3 offset = point - muzzle;
    // The turret's turn is measured from its rest heading, seen from above.
    const float bearing = glm::degrees(std::atan2(ahead.x * offset.z - ahead.z * offset.x, ahead.x * offset.x + ahead.z * offset.z));
    char text[192];
    std::snprintf(text, sizeof text, "out of the gun's reach: %.0f m away, %.0f m %s the muzzle, %.0f° from the turret's rest heading",
                  std::hypot(offset.x, offset.z), std::abs(offset.y), offset.y < 0.0f ? "below" : "above",
                  std::abs(bearing));
    return text;
}

std::string GunPlayer::Obstruction(const GunAim& aim, const GunAim::Solution& solution, const Vector3& point,
                                   bool keepProtectedClear) const {
    float nearest = 0.0f;
    std::string what;
    char text[160];
    if (keepProtectedClear && _tracker.NearestProtected(point, nearest, &what) && nearest < kProtectedClearance) {
        std::snprintf(text, sizeof text, "%s stands %.1f m from it, inside the blast", what.c_str(), nearest);
        return text;
    }
    Vector3 muzzle, velocity;
    aim.Launch(solution.yaw, solution.pitch, muzzle, velocity);
    const float speed = glm::length(velocity);
    const float groundFrom = solution.flightTime - kGroundGrace / std::max(speed, 1.0f);
    const engine::Terrain* terrain = _terrain.Get();
    for (int i = 1; i < kPathSamples; ++i) {
        const float t = solution.flightTime * float(i) / float(kPathSamples);
        const Vector3 p = GunAim::PathPoint(muzzle, velocity, t);
        if (terrain && t < groundFrom && p.y < terrain->SampleHeight(p) + kGroundClearance) {
            std::snprintf(text, sizeof text, "the ground is in the way at (%.0f, %.0f, %.0f) (pitch %.1f°)", p.x, p.y,
                          p.z, solution.pitch);
            return text;
        }
        if (keepProtectedClear && _tracker.NearestProtected(p, nearest, &what) && nearest < kPathClearance) {
            std::snprintf(text, sizeof text, "the shell would pass %.1f m from %s", nearest, what.c_str());
            return text;
        }
    }
    return "";
}

}  // namespace autoplay
