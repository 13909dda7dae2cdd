#pragma once
// GunPlayer: the autoplay at the truck's gun. Each time the finger is free
// during play it makes one move, as a player would: switch away from a shell
// kind that has run out, drag the gun onto a target of the current firing
// spot (leading it when it moves, never with a hostage or an ally inside the
// blast), or, once the gun is on target and reloaded, press the fire button.
// Everything it does goes through the pointer.

#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/ref.h"
#include "tools/autoplay/gun_aim.h"

class ArtilleryController;
class FireButtonController;
class ReloadController;
class TruckArtilleryController;

namespace engine {
class Scene;
class Terrain;
}  // namespace engine

namespace autoplay {

class PointerGestures;
class TargetTracker;
struct TrackedTarget;

class GunPlayer {
public:
    /// `aimAtHostages`: shoot the hostages instead of the targets (a test of the loss);
    /// `bySight`: only at targets seen on the screen.
    GunPlayer(engine::Scene& scene, TruckArtilleryController& truck, TargetTracker& tracker, bool aimAtHostages,
              bool bySight);

    void Act(engine::Scene& scene, PointerGestures& finger, const engine::Vector2& screenSize, double time);
    /// The target of the last press on the fire button.
    const std::string& LastTarget() const { return _lastTarget; }
    /// What keeps the gun from firing, when something does ("" otherwise).
    const std::string& Blocked() const { return _blocked; }

    /// Clearance kept between a blast and a hostage or an ally, metres: the
    /// classic shell's damage radius plus room for a near miss.
    static constexpr float kProtectedClearance = 9.0f;

private:
    struct Plan {
        TrackedTarget* target = nullptr;  // null when shooting at hostages
        engine::Vector3 point{0.0f};
        GunAim::Solution aim;
        float flightSeconds = 0.0f;
    };
    std::optional<Plan> PlanShot(const GunAim& aim, double time);
    std::optional<Plan> PlanHostageShot(const GunAim& aim);
    /// An aim that reaches `target` when fired `delay` seconds from now (led
    /// for its speed), keeping clear of the ground and of the protected; else
    /// nothing and `why`.
    std::optional<Plan> PlanFor(const GunAim& aim, TrackedTarget& target, float delay, std::string& why) const;
    /// The gun's path as it stands passes close enough to the plan's point.
    bool OnTarget(const GunAim& aim, const Plan& plan) const;
    /// The aim to drag to: for a moving target, led by the time the drag takes.
    GunAim::Solution LeadForDrag(const GunAim& aim, const Plan& plan, const engine::Vector2& screenSize) const;
    /// What stands in the way of a shot ("" when nothing).
    std::string Obstruction(const GunAim& aim, const GunAim::Solution& solution, const engine::Vector3& point,
                            bool keepProtectedClear) const;
    static std::string OutOfReach(const GunAim& aim, const engine::Vector3& point);

    engine::Ref<TruckArtilleryController> _truck;
    engine::Ref<ArtilleryController> _gun;
    engine::Ref<FireButtonController> _fireButton;
    engine::Ref<ReloadController> _reload;
    engine::Ref<engine::Terrain> _terrain;
    TargetTracker& _tracker;
    std::string _lastTarget;
    bool _aimAtHostages;
    bool _bySight;
    std::string _blocked;
};

}  // namespace autoplay
