#pragma once
// The parts that the fracture components' fragment templates have in common.
// A template is made inactive, so its components stay asleep; the fragmenter
// clones it once per fragment and wakes each clone when it is complete.

#include <string>

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"

namespace FragmentTemplate {

/// An inactive root object named `name` with the source's tag and layer, a
/// MeshFilter and a MeshRenderer drawing [source material, insideMaterial].
engine::GameObject& Create(engine::GameObject& source, const std::string& name,
                           engine::MaterialPtr insideMaterial);
/// A convex MeshCollider without a mesh, with the physics material and trigger
/// flag of the source's collider when it has one.
void AddCollider(engine::GameObject& fragmentTemplate, const engine::GameObject& source);
/// A Rigidbody with the source body's drag, angular drag and gravity switch
/// (and, with copyMotion, its velocity and angular velocity).
engine::Rigidbody& AddBody(engine::GameObject& fragmentTemplate, const engine::GameObject& source,
                           bool copyMotion);

}  // namespace FragmentTemplate
