/*
 * Shapes a collider as the convex hull of its mesh's vertices. Both setters report the change
 * through ShapeChanged, and BuildGeometry makes the hull from the scaled vertices, or returns an
 * empty geometry when there is no mesh or no volume.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/content/resource_field.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider_geometry.h"
#include "platform/physics/convex_hull.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world_internal.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(MeshCollider, RF_COLLIDER_FIELDS, RF_NAMED_FIELD("sharedMesh", _sharedMesh),
                            RF_NAMED_FIELD("convex", _convex));

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
    _sharedMesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

physics_detail::ColliderGeometry MeshCollider::BuildGeometry(const Vector3& scale) const {
    // Only a warning: the hull is still built below.
    if (!_convex) {
        Log::Warning("MeshCollider on \"" + physics_detail::ObjectPath(gameObject()) +
                     "\": only convex mesh colliders exist; using the convex hull");
    }
    if (!_sharedMesh || _sharedMesh->Vertices().empty()) return {};
    std::vector<Vector3> points;
    points.reserve(_sharedMesh->Vertices().size());
    // Scaling comes before the hull is built, so its centroid, volume and radii are those of the
    // scaled solid. A scale of 0 on one axis flattens the points and ends in the error below.
    for (const Vertex& vertex : _sharedMesh->Vertices()) points.push_back(vertex.position * scale);
    auto hull = physics_detail::ConvexHull::Build(points);
    if (!hull) {
        Log::Error("MeshCollider on \"" + physics_detail::ObjectPath(gameObject()) + "\": mesh \"" +
                   _sharedMesh->name + "\" spans no volume; the collider has no shape");
        return {};
    }
    return physics_detail::ColliderGeometry::Hull(std::make_shared<const physics_detail::ConvexHull>(std::move(*hull)));
}

}  // namespace engine
