#pragma once
// DroneReticle: the drone's mark on the ground where its shell will burst.
// The drone's shells fly straight from the muzzle along the rig's aim; the
// reticle follows that line with the trajectory preview's probe
// (ShellPathProbe) and the shell's own size (three times the classic one's),
// so it marks where the shell bursts as the truck's ring does its shells, and lays `reticle` (a ring the size of the shell's blast) flat there
// while the game is played. It moves after the rig has aimed for the frame.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/ref.h"
#include "weapons/shell_path_probe.h"

namespace engine {
class Transform;
}  // namespace engine

class DroneController;

class DroneReticle : public engine::Component {
public:
    /// The mark laid on the ground, a unit square across (scaled to the blast's
    /// diameter at creation); hidden while there is none.
    engine::Ref<engine::Transform> reticle;
    /// Layers whose colliders end the path (the preview's).
    engine::LayerMask CollidableLayers;
    /// How far along the aim the path is followed, metres.
    float maxDistance = 900.0f;

    /// Finds the drone on this object and the scene's terrain.
    void Awake() override;
    /// Places or hides the mark.
    void LateUpdate() override;

    /// Where a shell fired now would burst (on the ground as the mark shows
    /// it); false when the aim meets nothing within maxDistance.
    bool PredictImpact(engine::Vector3& impact) const;
    /// The same, with the shell's centre when it bursts (on its line, a
    /// shell's size off the ground).
    bool PredictBurst(engine::Vector3& centre, engine::Vector3& mark) const;

    /// Steps of the walk along the line, then halvings of the last step.
    static constexpr float kStep = 4.0f;
    static constexpr int kHalvings = 6;
    /// The mark lies on the plane through the ground at its rim (a slope tilts
    /// it), this far over it, so that the terrain under it does not cut it.
    static constexpr float kLift = 0.6f;

private:
    engine::Ref<DroneController> _drone;
    /// The mark's pose on the ground about `impact`: tilted with the slope under its rim.
    engine::Quaternion GroundTilt(const engine::Vector3& impact) const;

    ShellPathProbe _pathProbe;
    float _reach = ShellPathProbe::kImpactRadius;  // the drone shell's size, when larger
};
