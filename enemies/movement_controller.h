#pragma once
// MovementController: moves an enemy vehicle, aircraft, drone or group of
// soldiers along an authored looping path, heights included, and turns it to
// face along the path. With waitStart it stays still until play first starts;
// without it, it moves from its first frame (behind the main menu too).

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class PathCreator;
}
class CrowdController;

class MovementController : public engine::Component {
public:
    // [SECTION] Authored
    /// Stay still until the game state first becomes IN_GAME.
    bool waitStart = false;
    /// During play, do not turn along the path (the gun keeps facing the player).
    bool isDrone = false;
    /// The path; without one the object never moves.
    engine::Ref<engine::PathCreator> pathCreator;
    /// Path units per second.
    float speed = 5.0f;
    /// 0: never turn along the path. Otherwise turn to face along it; for a
    /// group of soldiers, the rate factor of their turning.
    float speedRotation = 1.0f;

    // [SECTION] Lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Stops the object for good.
    void StopMove();
    float GetDistanceTravelled() const { return _distanceTravelled; }

    /// Moving switch; cleared for good when the object's destructible dies.
    bool _canMove = false;

private:
    engine::Ref<CrowdController> _crowdController;  // on the same object, may be empty
    float _distanceTravelled = 0.0f;
};
