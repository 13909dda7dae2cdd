/*
 * Turns the tool while a key is held and, on the cut key, sweeps a box forward from it and slices
 * what the box hits. The trigger callbacks keep the cut plane in the highlight materials of
 * touching objects up to date. Both sides share one convention: a plane origin at infinity means
 * that no cut is shown.
 */
#include "fracture/plane_slicer.h"

#include <limits>
#include <string_view>

#include "fracture/slice.h"
#include "platform/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

RIDGEFIRE_COMPONENT(PlaneSlicer, RF_FIELD(RotationSensitivity));

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr std::string_view HIGHLIGHT_MATERIAL = "HighlightSlice";

/// The highlight material of an object touching the tool, or null.
engine::Material* HighlightMaterial(const engine::Collider& other) {
    auto* renderer = other.GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->material().get() : nullptr;
    // Matching by prefix also accepts longer names such as "HighlightSliceRed". The returned
    // pointer is borrowed from the renderer.
    if (!material || !material->name.starts_with(HIGHLIGHT_MATERIAL)) return nullptr;
    return material;
}

}  // namespace

void PlaneSlicer::Update() {
    if (engine::Input::GetKey(engine::KeyCode::Q)) {
        transform().Rotate(engine::Vector3(0.0f, 0.0f, RotationSensitivity));
    }
    if (engine::Input::GetKey(engine::KeyCode::E)) {
        transform().Rotate(engine::Vector3(0.0f, 0.0f, -RotationSensitivity));
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::LeftShift)) return;

    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    // Only the local scale is applied, so a scaled parent does not enlarge the box. The sweep
    // length is extents.z: a mesh extent of 0.5 with local scale 2 sweeps a distance of 1.
    const engine::Vector3 extents = filter->mesh->GetBounds().extents * transform().LocalScale();
    const engine::Vector3 up = transform().Up();
    const engine::Vector3 position = transform().Position();
    const auto hits = engine::Physics::BoxCastAll(position, extents, transform().Forward(),
                                                  transform().Rotation(), extents.z);
    for (const engine::RaycastHit& hit : hits) {
        // An object hit through two colliders is cut once.
        auto* slice = hit.collider->GetComponent<Slice>();
        // Tested at every hit rather than once up front, so a Slice that became inactive or
        // disabled during an earlier cut of this loop is passed over.
        if (!slice || !slice->IsActiveAndEnabled()) continue;
        if (auto* renderer = slice->GetComponent<engine::MeshRenderer>();
            renderer && renderer->material()) {
            // Clears the highlight with the same value OnTriggerExit uses, and does so before the
            // cut.
            renderer->material()->SetVector("CutPlaneOrigin", engine::Vector4(INF, INF, INF, 0.0f));
        }
        slice->ComputeSlice(up, position);
    }
}

void PlaneSlicer::OnTriggerStay(engine::Collider& other) {
    if (engine::Material* material = HighlightMaterial(other)) {
        material->SetVector("CutPlaneNormal", engine::Vector4(transform().Up(), 0.0f));
        material->SetVector("CutPlaneOrigin", engine::Vector4(transform().Position(), 0.0f));
    }
}

void PlaneSlicer::OnTriggerExit(engine::Collider& other) {
    if (engine::Material* material = HighlightMaterial(other)) {
        material->SetVector("CutPlaneOrigin", engine::Vector4(INF, INF, INF, 0.0f));
    }
}
