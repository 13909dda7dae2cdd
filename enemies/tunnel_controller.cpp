/*
 * Sets a vehicle's isDestructible flag as its collider crosses the trigger, with one helper
 * serving both directions.
 */
#include "enemies/tunnel_controller.h"

#include "enemies/destructible_controller.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

using namespace engine;

RIDGEFIRE_COMPONENT(TunnelController);

namespace {

// Looks for the DestructibleController on the collider's own object only, not on its parents.
void SetVehicleDestructible(Collider& other, bool destructible) {
    if (!other.CompareTag("WarVehicle")) return;
    if (auto* vehicle = other.gameObject().GetComponent<DestructibleController>()) {
        vehicle->isDestructible = destructible;
    }
}

}  // namespace

void TunnelController::OnTriggerEnter(Collider& other) {
    SetVehicleDestructible(other, false);
}

void TunnelController::OnTriggerExit(Collider& other) {
    SetVehicleDestructible(other, true);
}
