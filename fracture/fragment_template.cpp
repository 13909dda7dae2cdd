/*
 * Builds, step by step, the object that is cloned for every fragment. Create comes first and
 * supplies the inactive object with its rendering parts; the collider and body are then added to
 * that object as the caller needs, each taking its settings from the source where it has a
 * matching component.
 */
#include "fracture/fragment_template.h"

#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"

namespace FragmentTemplate {

engine::GameObject& Create(engine::GameObject& source, const std::string& name,
                           engine::MaterialPtr insideMaterial) {
    engine::GameObject& made = source.GetScene().CreateObject(name);
    // Deactivated before any component is added, so that none of them wakes on the template.
    made.SetActive(false);
    made.SetTag(source.Tag());
    made.SetLayer(source.Layer());
    made.AddComponent<engine::MeshFilter>();
    auto* renderer = made.AddComponent<engine::MeshRenderer>();
    const auto* sourceRenderer = source.GetComponent<engine::MeshRenderer>();
    // Slot 0 is the outer surface and slot 1 the cap faces; slot 0 stays null when the source has
    // no renderer.
    renderer->materials = {sourceRenderer ? sourceRenderer->material() : nullptr,
                           std::move(insideMaterial)};
    if (sourceRenderer) {
        renderer->castShadows = sourceRenderer->castShadows;
        renderer->receiveShadows = sourceRenderer->receiveShadows;
    }
    return made;
}

void AddCollider(engine::GameObject& fragmentTemplate, const engine::GameObject& source) {
    auto* collider = fragmentTemplate.AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    if (const auto* sourceCollider = source.GetComponent<engine::Collider>()) {
        collider->SetMaterial(sourceCollider->Material());
        collider->SetIsTrigger(sourceCollider->IsTrigger());
    }
}

// Mass is not copied here; the caller can set it on the returned body.
engine::Rigidbody& AddBody(engine::GameObject& fragmentTemplate, const engine::GameObject& source,
                           bool copyMotion) {
    auto* body = fragmentTemplate.AddComponent<engine::Rigidbody>();
    if (const auto* sourceBody = source.GetComponent<engine::Rigidbody>()) {
        body->SetDrag(sourceBody->Drag());
        body->SetAngularDrag(sourceBody->AngularDrag());
        body->SetUseGravity(sourceBody->UseGravity());
        // The template does not move with these velocities; the fragmenter reads them back for
        // each clone.
        if (copyMotion) {
            body->SetVelocity(sourceBody->Velocity());
            body->SetAngularVelocity(sourceBody->AngularVelocity());
        }
    }
    return *body;
}

}  // namespace FragmentTemplate
