#pragma once
// DronePlayer: the autoplay on a bonus level. Each time the finger is free
// during play it drags the drone's gun rig onto a target (led for the target's
// speed, never with a hostage or an ally inside the drone shell's wide blast)
// or, once on target and reloaded, presses the fire button. By sight it aims
// only at targets on the screen and looks around when none is. The drone flies its
// route on its own; reaching the end wins the level whatever is left.

#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/ref.h"
#include "tools/autoplay/drone_aim.h"

class DroneController;
class FireButtonController;
class ReloadController;
class TargetIndicatorManager;

namespace engine {
class Scene;
class Terrain;
}  // namespace engine

namespace autoplay {

class PointerGestures;
class TargetTracker;
struct TrackedTarget;

class DronePlayer {
public:
    /// `bySight`: only at targets seen on the screen; with none, look around.
    DronePlayer(engine::Scene& scene, DroneController& drone, TargetTracker& tracker, bool bySight);

    void Act(engine::Scene& scene, PointerGestures& finger, const engine::Vector2& screenSize, double time);
    /// The target of the last press on the fire button.
    const std::string& LastTarget() const { return _lastTarget; }

    /// Clearance kept between a drone blast and a hostage or an ally, metres.
    static constexpr float kProtectedClearance = 34.0f;

private:
    struct Plan {
        TrackedTarget* target = nullptr;
        DroneAim::Solution aim;
    };
    std::optional<Plan> PlanFor(const DroneAim& aim, TrackedTarget& target) const;
    bool ClearLine(const engine::Vector3& from, const engine::Vector3& to) const;
    /// With nothing in sight: turn toward the side whose target arrow is lit,
    /// else tilt the view nearer or farther, as a player looks around.
    void LookAround(engine::Scene& scene, PointerGestures& finger, const engine::Vector2& screenSize,
                    const DroneAim& aim);

    engine::Ref<DroneController> _drone;
    engine::Ref<FireButtonController> _fireButton;
    engine::Ref<ReloadController> _reload;
    engine::Ref<engine::Terrain> _terrain;
    engine::Ref<TargetIndicatorManager> _arrows;  // may be empty
    TargetTracker& _tracker;
    bool _bySight;
    bool _tiltFarther = true;  // the way the next tilt of LookAround goes
    std::string _lastTarget;
};

}  // namespace autoplay
