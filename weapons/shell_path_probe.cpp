/*
 * Tests whether a point of a path ends it and projects that end onto the ground. The terrain
 * collider is looked up once, at construction; without one, Meets relies on the collider query
 * alone and MarkOf returns its point unchanged.
 */
#include "weapons/shell_path_probe.h"

#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene.h"
#include "weapons/terrain_contact.h"

ShellPathProbe::ShellPathProbe(engine::Scene& scene)
    : _terrainCollider(scene.FindObjectOfType<engine::TerrainCollider>()) {}

bool ShellPathProbe::Meets(const engine::Vector3& point, engine::LayerMask collidable,
                           float reach) const {
    // `reach` widens only this query. The terrain test further down takes the bare point, and
    // catches points too deep for the sphere to cross the surface.
    if (engine::Physics::CheckSphere(point, reach, collidable)) return true;
    const engine::TerrainCollider* terrainCollider = _terrainCollider.Get();
    if (!terrainCollider || !terrainCollider->IsActiveAndEnabled()) return false;
    // A mask without the terrain's layer lets the path pass below ground.
    if ((collidable & engine::Layers::MaskOf(terrainCollider->gameObject().Layer())) == 0)
        return false;
    const auto* terrain = terrainCollider->GetComponent<engine::Terrain>();
    return terrain && IsUnderTerrain(*terrain, point);
}

engine::Vector3 ShellPathProbe::MarkOf(const engine::Vector3& point) const {
    const engine::TerrainCollider* terrainCollider = _terrainCollider.Get();
    if (!terrainCollider) return point;
    engine::Vector3 mark = terrainCollider->ClosestPoint(point);
    // A point under the ground marks the surface above it, where the player sees it.
    const auto* terrain = terrainCollider->GetComponent<engine::Terrain>();
    if (terrain && IsUnderTerrain(*terrain, mark)) mark.y = terrain->SampleHeight(mark);
    return mark;
}
