/*
 * Sets the global physics gravity once, on waking, and does not restore the previous value.
 */
#include "core/world_gravity.h"

#include "core/constants.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(WorldGravity);

void WorldGravity::Awake() {
    engine::Physics::SetGravity(Assets::Scripts::Global::Constants::GRAVITY);
}
