/*
 * Decides each frame which edge arrows are on, from a list of watched vehicles that is rebuilt
 * only on request. Awake finds the game manager and the truck, which Start needs to build the
 * first list. Update then passes over the dead and the visible, projects the rest to screen space
 * and sorts them by screen half. The two results are gathered over the whole list before either
 * arrow is switched, so one vehicle cannot undo another's side.
 */
#include "ui/target_indicator_manager.h"

#include "core/data_level.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/war_vehicle_controller.h"
#include "platform/input/screen.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "weapons/truck_artillery_controller.h"

using namespace engine;

RIDGEFIRE_COMPONENT(TargetIndicatorManager, RF_FIELD(targetIndicatorLeft),
                    RF_FIELD(targetIndicatorRight));

namespace {

constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.25f;

void Pulse(const Ref<Image>& arrow) {
    if (Image* image = arrow.Get()) {
        // Yoyo runs the scale to 0.8 and back, 0.25 s each way, so one full pulse takes 0.5 s.
        Tween::Scale(image->transform(), kPulseScale, kPulseSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

}  // namespace

void TargetIndicatorManager::Awake() {
    const Scene& scene = gameObject().GetScene();
    _gameManager = scene.FindObjectOfType<Assets::Scripts::Global::GameManager>();
    _playerController = scene.FindObjectOfType<PlayerController>();
    // The player controller's truck: on its object or above it (none on bonus levels).
    if (PlayerController* player = _playerController.Get()) {
        _truckArtilleryController = player->GetComponentInParent<TruckArtilleryController>();
    }
    Pulse(targetIndicatorRight);
    Pulse(targetIndicatorLeft);
}

void TargetIndicatorManager::Start() {
    RefreshWarVehicleController();
}

void TargetIndicatorManager::Update() {
    CheckArrows();
}

void TargetIndicatorManager::RefreshWarVehicleController() {
    auto* manager = _gameManager.Get();
    const bool isBonusLevel = manager && manager->GetDataLevel().isBonusLevel;
    // Without a truck the level plays its first spot only.
    const TruckArtilleryController* truck = _truckArtilleryController.Get();
    // The spot is read at the moment of the call, so the truck's _targetStep must already hold the
    // new number when a refresh is requested.
    const int32_t targetStep = truck ? truck->_targetStep : 1;
    _warVehicleControllers.clear();
    for (WarVehicleController* vehicle :
         gameObject().GetScene().FindObjectsOfType<WarVehicleController>()) {
        if (isBonusLevel || vehicle->GetStepIndex() == targetStep) {
            _warVehicleControllers.emplace_back(vehicle);
        }
    }
}

void TargetIndicatorManager::CheckArrows() {
    // With nothing watched (a spot without vehicles) the arrows keep their state.
    if (_warVehicleControllers.empty()) return;
    const Camera* camera = Camera::main();
    const float halfWidth = float(Screen::width() / 2);  // whole-number division
    bool left = false;
    bool right = false;
    for (const Ref<WarVehicleController>& entry : _warVehicleControllers) {
        WarVehicleController* vehicle = entry.Get();
        if (!vehicle || !camera) continue;
        const DestructibleController* destructible = vehicle->GetDestructibleController();
        // The dead stay in the list until the next refresh and are passed over here. Once all are
        // dead the list is still not empty, so both arrows go off. A vehicle without a
        // destructible counts as alive.
        if (destructible && destructible->IsDie()) continue;
        if (IsVehicleVisible(*vehicle)) continue;
        const Vector3 point = camera->WorldToScreenPoint(vehicle->transform().Position());
        // A point behind the camera projects mirrored through the centre.
        const float screenX = point.z < 0.0f ? float(Screen::width()) - point.x : point.x;
        // A point exactly on the middle counts as left.
        if (screenX > halfWidth) {
            right = true;
        } else {
            left = true;
        }
    }
    Toggle(targetIndicatorRight.Get(), right);
    Toggle(targetIndicatorLeft.Get(), left);
}

bool TargetIndicatorManager::IsVehicleVisible(WarVehicleController& warVehicle) {
    const Camera* camera = Camera::main();
    const MeshRenderer* renderer = warVehicle.GetRenderer();
    // Answering true makes CheckArrows pass the vehicle over, so one without a renderer never
    // lights an arrow.
    if (!camera || !renderer) return true;  // nothing to point at from here
    return TestPlanesAABB(camera->GetFrustumPlanes(), renderer->bounds());
}

void TargetIndicatorManager::Toggle(Image* targetI, bool isVisible) {
    if (targetI) targetI->gameObject().SetActive(isVisible);
}
