/*
 * Keeps a frame on the in-game display over the object this component sits on. Start creates the
 * frame; during play, Update hides it while the DestructibleController beside it reports death,
 * and otherwise shows it and moves it to the object's projected position. Without a
 * DestructibleController, Update keeps the frame shown.
 */
#include "ui/target_cadre_controller.h"

#include "core/data_state.h"
#include "core/player_controller.h"
#include "enemies/destructible_controller.h"
#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "ui/in_game_controller.h"

using namespace engine;
using Assets::Scripts::Controllers::UI::InGameController;
using Assets::Scripts::Global::DataState;

RIDGEFIRE_COMPONENT(TargetCadreController);

void TargetCadreController::Awake() {
    _cadrePrefab = Resources::Load<Prefab>("Prefabs/UI/TargetCadre");
    _mainCamera = Camera::main();
    const Scene& scene = gameObject().GetScene();
    _playerController = scene.FindObjectOfType<PlayerController>();
    _inGameController = scene.FindObjectOfType<InGameController>();
    _destructibleController = GetComponent<DestructibleController>();
}

void TargetCadreController::Start() {
    AddCadre();
}

void TargetCadreController::Update() {
    // Outside play the frame stays exactly as it is.
    if (!DataState::IsPlaying()) return;
    const DestructibleController* destructible = _destructibleController.Get();
    // Asked again on each playing frame and not remembered, so the frame comes back through Show
    // if IsDie turns false again.
    if (destructible && destructible->IsDie()) {
        Hide();
        return;
    }
    Show();
    RefreshPosition();
}

void TargetCadreController::AddCadre() {
    InGameController* display = _inGameController.Get();
    if (!_cadrePrefab || !display) return;
    // Under the display's own object, not its content: the frame does not
    // follow the display's hiding.
    _currentCadre = &Instantiate(*_cadrePrefab, &display->transform());
    // Placed at once, because Update moves nothing outside play and the frame would stay where it
    // was instantiated.
    RefreshPosition();
}

void TargetCadreController::RefreshPosition() {
    GameObject* cadre = _currentCadre.Get();
    const Camera* camera = _mainCamera.Get();
    if (!cadre || !camera) return;
    // The projected point is used directly as the frame's position. It has to be recomputed as the
    // object or the camera moves, which Update does on each playing frame that shows the frame.
    cadre->transform().SetPosition(camera->WorldToScreenPoint(transform().Position()));
}

void TargetCadreController::Show() {
    if (GameObject* cadre = _currentCadre.Get()) cadre->SetActive(true);
}

void TargetCadreController::Hide() {
    if (GameObject* cadre = _currentCadre.Get()) cadre->SetActive(false);
}
