#pragma once
// The trajectory preview on the gun's object: a line of yellow dots along the
// path a shell of the selected kind would fly, and a ring on the ground where
// that path first comes near an obstacle (ShellPathProbe), or first touches a
// target: the targets are looked for all along the path, between the dots
// too, with the shell's own size, so the ring shows under a target only when
// the shell will hit it (a path that clears a tank's roof lands far beyond). The dots follow the ballistic
// formula of the shells themselves (launch velocity and speed-dependent
// gravity), so they lie on the path the shell takes.
//
// Dots are pooled under `dotsParent` and share one yellow material: a redraw
// shows exactly the dots a fresh line would, without creating anything once
// the pool has grown to the longest line drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/ref.h"
#include "platform/render/material.h"
#include "weapons/shell_path_probe.h"

namespace engine {
class Transform;
class ParticleSystem;
class Prefab;
}  // namespace engine

class ArtilleryController;

class ProjectionController : public engine::Component {
public:
    /// Upper bound, in seconds of flight, of the dots' time parameter.
    int32_t numPoints = 50;
    /// Seconds between dots; divided once, on the first frame, by √(speed
    /// factor of the kind selected then).
    float timeBetweenPoints = 0.1f;
    /// Parent of the dots.
    engine::Ref<engine::Transform> dotsParent;
    float dotScaleMax = 0.5f;
    float dotScaleMin = 0.25f;
    /// Layers whose colliders end the path.
    engine::LayerMask CollidableLayers;
    /// Layers of the targets: they end the path where the shell itself would touch them.
    engine::LayerMask TargetLayers;

    /// The longest stretch of path, metres, between two looks for a target.
    static constexpr float kTargetStep = 0.5f;

    /// Loads the ring and the dot, finds the terrain and the gun, and places
    /// the ring (hidden) at the origin.
    void Awake() override;
    /// Fixes the dot spacing for the scene.
    void Start() override;

    /// Removes the old dots and draws the path of the current aim.
    void DrawDotsTrajectory();
    /// Hides every dot and the impact ring.
    void RemoveAllDots();
    /// The last impact point found (on the terrain).
    engine::Vector3 GetImpactPosition() const;
    /// (scale − scaleFactor) on all axes when dotScaleMin < scale, else scale.
    engine::Vector3 GetLocalScaleAtDotIndex(int32_t dotIndex, float scale, float scaleFactor) const;
    /// The dots' yellow: "Materials/Colors/Yellow" with each channel on the
    /// 8-bit grid. One copy, shared by every dot.
    engine::MaterialPtr GetMaterialAtDotIndex(int32_t dotIndex);

    /// Dots drawn by the last DrawDotsTrajectory (tests and benchmarks).
    int32_t GetDotCount() const { return _dotsShown; }
    /// The position of a drawn dot (tests).
    engine::Vector3 GetDotPosition(int32_t dotIndex) const;

private:
    /// Whether the path, followed from `from` to `to` seconds of flight, touches
    /// a target, and where first (`end`).
    bool TouchesTarget(const engine::Vector3& start, const engine::Vector3& velocity,
                       float gravity, float from, float to, engine::Vector3& end) const;
    /// The pooled dot `index`, made when the pool is that short; null without a dot resource.
    engine::GameObject* DotAt(int32_t index);

    engine::Ref<ArtilleryController> _artilleryController;
    engine::Ref<engine::ParticleSystem> _round;  // its emission is on while an impact shows
    std::shared_ptr<const engine::Prefab> _dotPrefab;
    engine::MaterialPtr _dotMaterial;  // made on first use
    ShellPathProbe _pathProbe;  // where the path ends (the drone's reticle uses the same)
    float _shellReach = ShellPathProbe::kImpactRadius;  // the classic shell's own radius
    engine::Vector3 _impactPosition{0.0f};
    std::vector<engine::Ref<engine::GameObject>> _dots;  // the pool, in drawing order
    int32_t _dotsShown = 0;
};
