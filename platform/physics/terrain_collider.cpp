/*
 * Gives the collider the surface of the Terrain on the same object; the scale is ignored because
 * the field is already built to the terrain's size.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider_geometry.h"
#include "platform/physics/heightfield.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/terrain.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(TerrainCollider, RF_COLLIDER_FIELDS);

physics_detail::ColliderGeometry TerrainCollider::BuildGeometry(const Vector3&) const {
    const Terrain* terrain = GetComponent<Terrain>();
    if (!terrain) {
        Log::Error("TerrainCollider on \"" + physics_detail::ObjectPath(gameObject()) +
                   "\": no Terrain on the object; the collider has no shape");
        return {};
    }
    // Terrain replaces its field instead of editing it, so geometry built earlier does not follow
    // new heights until it is built again.
    return physics_detail::ColliderGeometry::Terrain(terrain->Field());
}

}  // namespace engine
