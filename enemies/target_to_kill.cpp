/*
 * Collects the outlines once, at Awake, and later switches on that same list, while the bounds are
 * measured afresh on each call.
 */
#include "enemies/target_to_kill.h"

#include "platform/reflection.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "weapons/look_at_camera.h"

RIDGEFIRE_COMPONENT(TargetToKill, RF_FIELD(stepIndex));

void TargetToKill::Awake() {
    for (engine::Outline* outline : GetComponentsInChildren<engine::Outline>()) {
        outline->SetEnabled(false);
        _outlines.emplace_back(outline);
    }
}

std::optional<engine::Bounds> TargetToKill::ShownBounds() const {
    std::optional<engine::Bounds> box;
    for (const engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>()) {
        if (renderer->GetComponentInParent<LookAtCamera>()) continue;
        // The box starts as the first mesh's own bounds, so it takes in no point, such as the
        // origin, that lies outside the meshes.
        if (box) {
            box->Encapsulate(renderer->bounds());
        } else {
            box = renderer->bounds();
        }
    }
    return box;
}

void TargetToKill::ShowOutline() {
    for (const engine::Ref<engine::Outline>& outline : _outlines) {
        if (engine::Outline* shown = outline.Get()) shown->SetEnabled(true);
    }
}
