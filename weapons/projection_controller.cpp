/*
 * Draws the predicted path of the artillery's current shell as a row of dots and puts a marker
 * where that path ends. DrawDotsTrajectory steps through time along a parabola, taking dots from a
 * pool that DotAt fills on demand, and stops at the first target or collider touched.
 * RemoveAllDots hides the dots but keeps them for reuse. The count of shown dots ties these
 * together: pool entries below it are in use.
 */
#include "weapons/projection_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflection.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "weapons/artillery_controller.h"
#include "weapons/bullet.h"
#include "weapons/canon_controller.h"

RIDGEFIRE_COMPONENT(ProjectionController, RF_FIELD(numPoints), RF_FIELD(timeBetweenPoints),
                    RF_FIELD(dotsParent), RF_FIELD(dotScaleMax), RF_FIELD(dotScaleMin),
                    RF_FIELD(CollidableLayers), RF_FIELD(TargetLayers));

namespace {

// Rounds to the nearest of the 256 levels of a byte channel: 0.3 becomes 76.5, then 76 or 77 over
// 255.
float ToByteStep(float channel) {
    return std::nearbyint(channel * 255.0f) / 255.0f;
}

// Gravity is signed and acts on y alone: from height 2 with an upward speed of 20 and gravity -10,
// the height at t = 1 is 2 + 20 - 5 = 17.
engine::Vector3 PathPoint(const engine::Vector3& start, const engine::Vector3& velocity,
                          float gravity, float t) {
    return {start.x + velocity.x * t, start.y + velocity.y * t + 0.5f * gravity * t * t,
            start.z + velocity.z * t};
}

}  // namespace

void ProjectionController::Awake() {
    const auto roundPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/Round");
    _dotPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/Dots");
    _pathProbe = ShellPathProbe(gameObject().GetScene());
    _artilleryController = GetComponent<ArtilleryController>();
    if (const auto shell = engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/bullet-classic")) {
        if (const auto* sphere = shell->Root().GetComponent<engine::SphereCollider>())
            _shellReach = sphere->Radius();
    }
    // The marker is created once with emission off, and drawing turns it on when the path ends on
    // something. Without the prefab _round stays empty, which its users check.
    if (roundPrefab) {
        engine::GameObject& round = engine::Instantiate(*roundPrefab, engine::Vec3::zero,
                                                        engine::Quat::Euler(90.0f, 0.0f, 0.0f));
        _round = round.GetComponentInChildren<engine::ParticleSystem>();
        if (engine::ParticleSystem* marker = _round.Get()) marker->SetEmissionEnabled(false);
    }
}

void ProjectionController::Start() {
    ArtilleryController* gun = _artilleryController.Get();
    const Bullet* bullet = gun ? gun->GetCurrentBullet() : nullptr;
    // Changes the field itself, once, by the shell current at this moment: a step of 0.1 with
    // speed 4 becomes 0.05. Selecting another shell later does not rescale it.
    if (bullet) timeBetweenPoints /= std::sqrt(bullet->speed);
}

void ProjectionController::DrawDotsTrajectory() {
    // The old count is kept so that the last loop can hide just the dots this path no longer
    // needs.
    const int32_t previouslyShown = _dotsShown;
    _dotsShown = 0;
    if (engine::ParticleSystem* marker = _round.Get()) marker->SetEmissionEnabled(false);

    ArtilleryController* gun = _artilleryController.Get();
    const Bullet* bullet = gun ? gun->GetCurrentBullet() : nullptr;
    const CanonController* canon = gun ? gun->GetCanonController() : nullptr;
    const engine::Transform* shotPoint = canon ? canon->shotPoint.Get() : nullptr;
    // A non-positive step would never reach the end of the path.
    if (bullet && shotPoint && timeBetweenPoints > 0.0f) {
        const engine::Vector3 start = shotPoint->Position();
        const float speedFactor = bullet->speed;
        const engine::Vector3 velocity = gun->GetVelocityShot(speedFactor);
        const engine::Vector3 dotScale =
            GetLocalScaleAtDotIndex(0, dotScaleMax, dotScaleMax / float(numPoints));
        // Gravity is scaled by the shell's speed as well: at speed 4, a gravity of -9.81 acts as
        // -39.24.
        const float gravity = engine::Physics::Gravity().y * speedFactor;
        float previousTime = 0.0f;
        // numPoints bounds the time here, not the number of dots: with 10 and a step of 0.5, t
        // runs from 0.5 to 9.5, up to 19 dots.
        for (float t = timeBetweenPoints; t < float(numPoints); t += timeBetweenPoints) {
            const engine::Vector3 point = PathPoint(start, velocity, gravity, t);
            // The count rises only when a dot exists, so without a dot prefab the path is still
            // followed and the impact still found.
            if (engine::GameObject* dot = DotAt(_dotsShown)) {
                engine::Transform& dotTransform = dot->transform();
                dotTransform.SetPositionAndRotation(point, engine::Quat::identity);
                dotTransform.SetLocalScale(dotScale);
                if (!dot->ActiveSelf()) dot->SetActive(true);
                ++_dotsShown;
            }
            engine::Vector3 end = point;
            // Targets are tested first, because that test covers the stretch since the previous
            // dot and may move end back before this one. Otherwise end stays at the dot.
            if (TouchesTarget(start, velocity, gravity, previousTime, t, end) ||
                _pathProbe.Meets(point, CollidableLayers)) {
                _impactPosition = _pathProbe.MarkOf(end);
                if (engine::ParticleSystem* marker = _round.Get()) {
                    if (!marker->EmissionEnabled()) marker->SetEmissionEnabled(true);
                    marker->transform().SetPosition(_impactPosition);
                }
                break;
            }
            previousTime = t;
        }
    }
    // With 12 dots before and 9 now, entries 9 to 11 are hidden; the reused ones stay active
    // without a toggle.
    for (int32_t i = _dotsShown; i < previouslyShown; ++i) {
        if (engine::GameObject* dot = _dots[size_t(i)].Get()) dot->SetActive(false);
    }
}

void ProjectionController::RemoveAllDots() {
    if (engine::ParticleSystem* marker = _round.Get()) marker->SetEmissionEnabled(false);
    for (int32_t i = 0; i < _dotsShown; ++i) {
        if (engine::GameObject* dot = _dots[size_t(i)].Get()) dot->SetActive(false);
    }
    _dotsShown = 0;
}

bool ProjectionController::TouchesTarget(const engine::Vector3& start,
                                         const engine::Vector3& velocity, float gravity,
                                         float from, float to, engine::Vector3& end) const {
    if (TargetLayers == 0) return false;
    // Dots lie metres apart on a shell's path: a vehicle between two of them
    // would be flown through.
    const float length = engine::Vec3::Distance(PathPoint(start, velocity, gravity, from),
                                                PathPoint(start, velocity, gravity, to));
    // Rounding up keeps samples no more than kTargetStep apart along the chord: 2.5 steps of
    // length give 3 samples. The minimum of 1 avoids dividing by zero and still tests the end.
    const int steps = std::max(1, int(std::ceil(length / kTargetStep)));
    // Starts at 1 because the stretch's start was the last sample of the stretch before it. The
    // first touching sample wins, and end is untouched when none does.
    for (int i = 1; i <= steps; ++i) {
        const engine::Vector3 point =
            PathPoint(start, velocity, gravity, from + (to - from) * float(i) / float(steps));
        if (_pathProbe.Meets(point, TargetLayers, _shellReach)) {
            end = point;
            return true;
        }
    }
    return false;
}

// Holds the last mark found; neither a path that meets nothing nor RemoveAllDots resets it.
engine::Vector3 ProjectionController::GetImpactPosition() const {
    return _impactPosition;
}

// The index is ignored, so dots share one size: with scale 1, factor 0.05 and a minimum of 0.2 the
// result is 0.95; a scale at or below the minimum is returned unchanged.
engine::Vector3 ProjectionController::GetLocalScaleAtDotIndex(int32_t /*dotIndex*/, float scale,
                                                              float scaleFactor) const {
    return engine::Vector3(dotScaleMin < scale ? scale - scaleFactor : scale);
}

engine::MaterialPtr ProjectionController::GetMaterialAtDotIndex(int32_t /*dotIndex*/) {
    if (!_dotMaterial) {
        const auto yellow = engine::Resources::Load<engine::Material>("Materials/Colors/Yellow");
        if (!yellow) return nullptr;
        // Works on a copy, so the rounding does not alter the loaded material; the copy is made
        // once and shared by the dots.
        _dotMaterial = std::make_shared<engine::Material>(*yellow);
        for (int channel = 0; channel < 4; ++channel) {
            _dotMaterial->color[channel] = ToByteStep(_dotMaterial->color[channel]);
        }
    }
    return _dotMaterial;
}

engine::Vector3 ProjectionController::GetDotPosition(int32_t dotIndex) const {
    // Only dots now shown count; hidden pool entries and indices out of range give the zero
    // vector.
    const engine::GameObject* dot =
        dotIndex >= 0 && dotIndex < _dotsShown ? _dots[size_t(dotIndex)].Get() : nullptr;
    return dot ? dot->transform().Position() : engine::Vec3::zero;
}

engine::GameObject* ProjectionController::DotAt(int32_t index) {
    if (!_dotPrefab) return nullptr;
    // A slot whose dot is gone falls through and is refilled in place, while an index past the end
    // grows the pool first.
    if (size_t(index) < _dots.size()) {
        if (engine::GameObject* pooled = _dots[size_t(index)].Get()) return pooled;
    } else {
        _dots.resize(size_t(index) + 1);
    }
    engine::GameObject& dot = engine::Instantiate(*_dotPrefab, dotsParent.Get());
    if (engine::MeshRenderer* renderer = dot.GetComponentInChildren<engine::MeshRenderer>()) {
        if (engine::MaterialPtr material = GetMaterialAtDotIndex(index)) {
            renderer->SetMaterial(material);
        }
    }
    _dots[size_t(index)] = &dot;
    return &dot;
}
