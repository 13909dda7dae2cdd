#include "weapons/step_controller.h"

#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "weapons/ground_height.h"
#include "weapons/truck_artillery_controller.h"

using namespace engine;

RIDGEFIRE_COMPONENT(StepController, RF_FIELD(index));

void StepController::Awake() {
    _collider = GetComponent<Collider>();
}

void StepController::Start() {
    Vector3 position = transform().Position();
    position.y = GroundHeight(position);
    transform().SetPosition(position);
}

void StepController::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    auto* truck = other.gameObject().GetComponent<TruckArtilleryController>();
    // A spot already passed (a smaller number) is ignored; a later one is
    // taken even when spots in between were skipped.
    if (!truck || index < truck->GetCurrentStep()) return;
    if (Collider* collider = _collider.Get()) collider->SetEnabled(false);
    truck->AssignStepTarget(index);
}
