/*
 * Decides whether the camera sees a target. The target's middle must first project inside the play
 * view; then a line from the eye to the middle, or failing that to a point near the top, must be
 * clear.
 */
#include "tools/autoplay/sight.h"

#include <optional>

#include "enemies/target_to_kill.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "ui/play_view.h"

namespace autoplay {

namespace {

/// The camera reaches `point` of `target`: nothing of the terrain or the
/// buildings (the target's own pieces aside) stands on the line before it.
bool Reaches(const engine::Vector3& eye, const engine::Vector3& point, const engine::GameObject& target) {
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(eye, point, hit, engine::Layers::GetMask("Ground", "Fragments"),
                                   engine::QueryTriggerInteraction::Ignore))
        return true;
    if (hit.collider && hit.collider->transform().IsChildOf(target.transform())) return true;
    // A surface touching the point itself does not hide it.
    return glm::distance(hit.point, point) < Sight::kNearPoint;
}

}  // namespace

bool Sight::Sees(const engine::Camera& camera, const TargetToKill& target) {
    const std::optional<engine::Bounds> box = target.ShownBounds();
    const engine::Vector3 middle = box ? box->center : target.transform().Position();
    const engine::Vector3 viewport = camera.WorldToViewportPoint(middle);
    // Depth is tested too, because a point behind the camera can still project to x and y inside
    // the view.
    if (viewport.z <= camera.nearClipPlane || !PlayView{}.Contains(viewport.x, viewport.y)) return false;
    const engine::Vector3 eye = camera.transform().Position();
    // A target whose middle is hidden still counts when its upper part shows; without bounds both
    // lines end at its position.
    const engine::Vector3 top = box ? engine::Vector3(middle.x, box->Max().y - kBelowTop, middle.z) : middle;
    return Reaches(eye, middle, target.gameObject()) || Reaches(eye, top, target.gameObject());
}

}  // namespace autoplay
