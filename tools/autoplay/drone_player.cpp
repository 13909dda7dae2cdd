/*
 * Brings the drone's rig one gesture closer to a hit at each call. Act goes through the tracker's
 * targets, lets PlanFor work out a led and unobstructed aim for each candidate, and keeps the one
 * that needs the least turning; then it drags or fires, never both in one call. The plan is made
 * afresh every time, so the call after a drag corrects what is left before the shot. By sight,
 * with living targets but none to aim at, LookAround turns the view instead.
 */
#include "tools/autoplay/drone_player.h"

#include <cmath>

#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "tools/autoplay/pointer_gestures.h"
#include "tools/autoplay/screen_buttons.h"
#include "tools/autoplay/sight.h"
#include "tools/autoplay/target_tracker.h"
#include "ui/target_indicator_manager.h"
#include "weapons/drone_controller.h"
#include "weapons/fire_button_controller.h"
#include "weapons/reload_controller.h"

namespace autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

/// The rig counts as on target within this much of the wanted angles, degrees.
constexpr float kAimedDegrees = 0.05f;
/// Seconds from the decision to fire until the shell leaves: the tap's frames.
constexpr float kFireDelay = float(PointerGestures::kTapHoldFrames + 2) / 60.0f;
/// The line may meet the ground this close before the point, metres.
constexpr float kGroundGrace = 4.0f;
// Splits the line into 32 steps with 31 points between its ends, so a line of 320 m is tested
// every 10 m.
constexpr int kLineSamples = 32;

}  // namespace

DronePlayer::DronePlayer(engine::Scene& scene, DroneController& drone, TargetTracker& tracker, bool bySight)
    : _drone(&drone), _tracker(tracker), _bySight(bySight) {
    _arrows = scene.FindObjectOfType<TargetIndicatorManager>(true);
    _fireButton = scene.FindObjectOfType<FireButtonController>(true);
    _reload = scene.FindObjectOfType<ReloadController>(true);
    _terrain = engine::Terrain::ActiveTerrain();
}

void DronePlayer::Act(engine::Scene& scene, PointerGestures& finger, const Vector2& screenSize, double time) {
    DroneController* drone = _drone.Get();
    FireButtonController* fire = _fireButton.Get();
    ReloadController* reload = _reload.Get();
    if (!drone || !fire || !reload) return;
    _tracker.NoteResults(time);
    const DroneAim aim(*drone);
    if (!aim.IsValid()) return;

    std::optional<Plan> best;
    float bestTurn = 0.0f;
    const engine::Camera* camera = engine::Camera::main();
    bool anyAlive = false;
    for (TrackedTarget& target : _tracker.Targets()) {
        if (!target.IsAlive()) continue;
        // Set ahead of the busy, sight and plan tests: one living target is enough to keep the
        // view searching, even if it cannot be shot at now.
        anyAlive = true;
        if (time < target.busyUntil) continue;
        if (_bySight && (!camera || !target.marker || !Sight::Sees(*camera, *target.marker.Get()))) continue;
        const std::optional<Plan> plan = PlanFor(aim, target);
        if (!plan) continue;
        // The two changes simply add up: 10° of yaw and 5° of pitch make 15 and win over 12° and
        // 6°. On equal sums the earlier target stays.
        const float turn = std::abs(plan->aim.yaw - aim.Yaw()) + std::abs(plan->aim.pitch - aim.Pitch());
        if (!best || turn < bestTurn) {
            best = plan;
            bestTurn = turn;
        }
    }
    if (!best) {
        if (_bySight && anyAlive) LookAround(scene, finger, screenSize, aim);
        return;
    }

    const Vector2 axes = aim.AxisMovementTo(best->aim);
    // Axis units times speedRotation are degrees. At a speed of 2, a remaining movement of 0.03 is
    // 0.06° and still calls for a drag.
    const Vector2 degrees = axes * drone->speedRotation;
    if (std::abs(degrees.x) > kAimedDegrees || std::abs(degrees.y) > kAimedDegrees) {
        DragAxes(scene, screenSize, axes, finger);
        return;
    }
    if (!reload->IsReload() || fire->IsPressed()) return;
    if (TapButton(scene, fire->button.Get(), screenSize, finger)) {
        // Noted only when the tap was made. The second value is the wait until impact: the tap's
        // own delay plus the flight.
        best->target->NoteShot(time, kFireDelay + best->aim.flightTime);
        _lastTarget = best->target->name;
    }
}

// Flight time depends on the point aimed at and that point on the flight time, so three passes
// close in on both. Leaving the fire delay aside, a 100 m/s shell and a target 200 m off, receding
// at 10 m/s, give 2.0 s, then 2.2, 2.22 and 2.222 s. Nothing is returned if any pass falls outside
// the pitch limits.
std::optional<DronePlayer::Plan> DronePlayer::PlanFor(const DroneAim& aim, TrackedTarget& target) const {
    float flight = aim.FlightTime(target.position);
    std::optional<DroneAim::Solution> solution;
    Vector3 point = target.position;
    for (int i = 0; i < 3; ++i) {
        point = TargetTracker::Predict(target, kFireDelay + flight);
        solution = aim.Solve(point);
        if (!solution) return {};
        flight = solution->flightTime;
    }
    float nearest = 0.0f;
    // Measured from the predicted point, where the shell is to burst, not from where the target is
    // now: 33 m is refused, 34 m is allowed.
    if (_tracker.NearestProtected(point, nearest) && nearest < kProtectedClearance) return {};
    if (!ClearLine(aim.Muzzle(), point)) return {};
    return Plan{&target, *solution};
}

void DronePlayer::LookAround(engine::Scene& scene, PointerGestures& finger, const Vector2& screenSize,
                             const DroneAim& aim) {
    constexpr float kTurn = 25.0f, kTilt = 15.0f;  // degrees a look turns the view
    const TargetIndicatorManager* arrows = _arrows.Get();
    auto lit = [](const engine::Ref<engine::Image>& arrow) {
        return arrow && arrow->gameObject().ActiveInHierarchy();
    };
    DroneAim::Solution look{aim.Yaw(), aim.Pitch(), 0.0f};
    if (arrows && lit(arrows->targetIndicatorLeft)) {
        look.yaw -= kTurn;
    } else if (arrows && lit(arrows->targetIndicatorRight)) {
        look.yaw += kTurn;
    } else {
        // Farther is a smaller angle below the horizon; turn back at the limits.
        if (aim.Pitch() - kTilt < DroneAim::kPitchMin) _tiltFarther = false;
        // From 18° a farther tilt would give 3°, so the looks go nearer to 33°, 48°, 63° and 78°;
        // the next would be 93°, and the view turns back to 63°.
        if (aim.Pitch() + kTilt > DroneAim::kPitchMax) _tiltFarther = true;
        look.pitch += _tiltFarther ? -kTilt : kTilt;
    }
    DragAxes(scene, screenSize, aim.AxisMovementTo(look), finger);
}

bool DronePlayer::ClearLine(const Vector3& from, const Vector3& to) const {
    const engine::Terrain* terrain = _terrain.Get();
    if (!terrain) return true;
    const float length = glm::distance(from, to);
    for (int i = 1; i < kLineSamples; ++i) {
        const float along = float(i) / float(kLineSamples);
        // The last 4 m go untested, as the ground a target stands on could otherwise block the
        // line to it.
        if (length * (1.0f - along) < kGroundGrace) break;
        const Vector3 p = glm::mix(from, to, along);
        if (p.y < terrain->SampleHeight(p)) return false;
    }
    return true;
}

}  // namespace autoplay
