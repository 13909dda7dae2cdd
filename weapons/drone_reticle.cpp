/*
 * Walks the drone shell's straight line in steps each frame, finds the first point where the shell
 * would touch something, and lays the ring there. LateUpdate drives it through PredictImpact and
 * PredictBurst, which take the line from DroneController::ShellLine and the touching from the path
 * probe. Awake must run first, since it sets the probe, the shell's reach and the ring's size.
 */
#include "weapons/drone_reticle.h"

#include <algorithm>

#include "core/data_state.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "weapons/drone_controller.h"

RIDGEFIRE_COMPONENT(DroneReticle, RF_FIELD(reticle), RF_FIELD(CollidableLayers),
                    RF_FIELD(maxDistance));

using Assets::Scripts::Global::DataState;

void DroneReticle::Awake() {
    _drone = GetComponent<DroneController>();
    _pathProbe = ShellPathProbe(gameObject().GetScene());
    // The shell is the classic one, three times its size.
    if (const auto shell = engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/bullet-classic")) {
        // The larger of the scaled radius and the probe's default wins, so a missing prefab or
        // collider leaves the default reach.
        if (const auto* sphere = shell->Root().GetComponent<engine::SphereCollider>())
            _reach = std::max(_reach, sphere->Radius() * DroneController::kShellScale);
    }
    const float across = 2.0f * DroneController::kShellRadius;
    if (engine::Transform* mark = reticle.Get()) mark->SetLocalScale({across, 1.0f, across});
}

void DroneReticle::LateUpdate() {
    engine::Transform* mark = reticle.Get();
    if (!mark) return;
    engine::Vector3 impact;
    // The order matters: outside play the line is not walked at all.
    const bool shown = DataState::IsPlaying() && PredictImpact(impact);
    if (shown) {
        const engine::Quaternion tilt = GroundTilt(impact);
        // The lift is turned with the tilt, so it follows the ground's normal and not the world's
        // up.
        mark->SetPositionAndRotation(impact + tilt * engine::Vector3(0.0f, kLift, 0.0f), tilt);
    }
    if (mark->gameObject().ActiveSelf() != shown) mark->gameObject().SetActive(shown);
}

engine::Quaternion DroneReticle::GroundTilt(const engine::Vector3& impact) const {
    const engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    if (!terrain) return engine::Quat::identity;
    const float r = DroneController::kShellRadius;
    auto height = [&](float dx, float dz) {
        return terrain->SampleHeight(impact + engine::Vector3(dx, 0.0f, dz));
    };
    // A rise of 6 across the 60 gives (60, 6, 0); crossed with a level alongZ it yields (-360,
    // 3600, 0), leaning away from the rise. Swapping the factors would point the normal down.
    const engine::Vector3 alongX{2.0f * r, height(r, 0.0f) - height(-r, 0.0f), 0.0f};
    const engine::Vector3 alongZ{0.0f, height(0.0f, r) - height(0.0f, -r), 2.0f * r};
    return engine::Quat::FromToRotation(engine::Vec3::up, glm::normalize(glm::cross(alongZ, alongX)));
}

bool DroneReticle::PredictImpact(engine::Vector3& impact) const {
    engine::Vector3 centre;
    return PredictBurst(centre, impact);
}

bool DroneReticle::PredictBurst(engine::Vector3& centre, engine::Vector3& mark) const {
    const DroneController* drone = _drone.Get();
    engine::Vector3 muzzle, direction;
    if (!drone || !drone->ShellLine(muzzle, direction)) return false;
    float clear = 0.0f;
    // Both outputs stay unwritten when the walk ends without a hit.
    for (float distance = kStep; distance <= maxDistance; distance += kStep) {
        if (!_pathProbe.Meets(muzzle + direction * distance, CollidableLayers, _reach)) {
            clear = distance;
            continue;
        }
        // The end lies within the last step: halve it down to a few centimetres.
        float met = distance;
        // clear stays free and met stays touching: from 116 and 120, the first middle is 118, and
        // six halvings leave 4/64 = 0.0625.
        for (int i = 0; i < kHalvings; ++i) {
            const float middle = (clear + met) * 0.5f;
            (_pathProbe.Meets(muzzle + direction * middle, CollidableLayers, _reach) ? met : clear) =
                middle;
        }
        centre = muzzle + direction * met;
        mark = _pathProbe.MarkOf(centre);
        return true;
    }
    return false;
}
