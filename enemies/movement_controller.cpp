/*
 * Advances a distance along a path each frame and places the object at that distance. Start picks
 * the initial distance, Update moves and turns the object, and a CrowdController on the same
 * object takes over the turning if there is one.
 */
#include "enemies/movement_controller.h"

#include "core/data_state.h"
#include "enemies/crowd_controller.h"
#include "platform/path/path_creator.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/transform.h"

using namespace engine;
using Assets::Scripts::Global::DataState;

RIDGEFIRE_COMPONENT(MovementController, RF_FIELD(waitStart), RF_FIELD(isDrone),
                    RF_FIELD(pathCreator), RF_FIELD(speed), RF_FIELD(speedRotation));

void MovementController::Awake() {
    _crowdController = GetComponent<CrowdController>();
}

void MovementController::Start() {
    const PathCreator* path = pathCreator.Get();
    if (!path) return;
    if (!waitStart) _canMove = true;
    // Joins the path at the point nearest to the authored position.
    _distanceTravelled = path->path().GetClosestDistanceAlongPath(transform().Position());
}

void MovementController::Update() {
    const bool playing = DataState::IsPlaying();
    // Waiting movers start with play, once.
    if (playing && waitStart) {
        // Cleared so that a later StopMove is not undone on the next frame.
        waitStart = false;
        _canMove = true;
    }
    const PathCreator* path = pathCreator.Get();
    if (!path) return;
    if (_canMove) _distanceTravelled += speed * Time::deltaTime();
    const VertexPath& route = path->path();
    const Vector3 point = route.GetPointAtDistance(_distanceTravelled, EndOfPathInstruction::Loop);
    transform().SetPosition(point);
    if ((isDrone && playing) || speedRotation == 0.0f) return;
    // Looks back one path unit: at distance 12 it is the step from 11 to 12. Loop wraps a negative
    // distance near the start.
    const Vector3 direction =
        point - route.GetPointAtDistance(_distanceTravelled - 1.0f, EndOfPathInstruction::Loop);
    if (CrowdController* crowd = _crowdController.Get()) {
        crowd->LookRotation(direction, speedRotation);
    } else if (Vec3::SqrMagnitude(direction) > 1e-10f) {
        // Without a crowd the turn is immediate, and speedRotation only switches it on.
        transform().SetRotation(Quat::LookRotation(direction));
    }
}

void MovementController::StopMove() {
    _canMove = false;
}
