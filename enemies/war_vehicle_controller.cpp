/*
 * Looks up a vehicle's parts once in Awake and hands them out on request. The getters return null
 * when a part was not found or is gone, so callers must check.
 */
#include "enemies/war_vehicle_controller.h"

#include "enemies/destructible_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/reflection.h"
#include "platform/render/mesh_renderer.h"

using namespace engine;

RIDGEFIRE_COMPONENT(WarVehicleController);

void WarVehicleController::Awake() {
    _renderer = GetComponent<MeshRenderer>();
    _destructibleController = GetComponentInParent<DestructibleController>();
    _targetToKill = GetComponentInParent<TargetToKill>();
}

MeshRenderer* WarVehicleController::GetRenderer() const {
    return _renderer.Get();
}

DestructibleController* WarVehicleController::GetDestructibleController() const {
    return _destructibleController.Get();
}

int32_t WarVehicleController::GetStepIndex() const {
    const TargetToKill* target = _targetToKill.Get();
    // The 0 stands apart from stepIndex's default of 1.
    return target ? target->stepIndex : 0;
}
