#pragma once
// The player's side of a level's bookkeeping: the targets to destroy at the
// current firing spot (every target on a bonus level), counted off as they
// die, a fever gain for every kill, and two seconds after the list runs empty
// either the drive to the next spot or the win. One per level scene: on the
// truck on ordinary levels, on the drone's object on bonus levels.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class DroneController;
class TruckArtilleryController;
class TargetToKill;
class RemainingKillsController;
class HealthPlayerBarController;
class FeverController;

class PlayerController : public engine::Component {
public:
    /// Camera pose at the start of play; may be empty (then play starts at
    /// once). Read by the in-game display's StartGame.
    engine::Ref<engine::Transform> initialCameraPosition;

    /// Finds the remaining-kills display, fever gauge, game manager and health
    /// bar in the scene, the truck on this object or above it, the drone on this object.
    void Awake() override;
    /// Builds the first list and shows its count without a pulse.
    void Start() override;
    /// CheckWin while IN_GAME.
    void Update() override;

    // [SECTION] Targets
    /// Rebuilds the list from the active target markers of the truck's spot
    /// (all of them on a bonus level), leaving out targets already destroyed,
    /// and outlines them. Called on the first frame and by the truck at each new spot.
    void RefreshTargetToKills();
    /// A target died (its marker may be empty, or of another spot): removed
    /// when listed; the count is refreshed and the fever gauge gains in every case.
    void RemoveTargetToKill(TargetToKill* targetToKill);
    int32_t GetRemainingTargetToKills() const;
    /// The list size at the last rebuild.
    int32_t GetInitialTargetCount() const;

    // [SECTION] Level end
    /// Starts the cleared action 2 s after the list ran empty (once per list).
    void CheckWin();
    /// IS_WINNING, and the win screen 1 s later.
    void Win();
    /// Forwards to the game manager.
    void Lose();
    /// The scene's game manager (never null in a level scene).
    Assets::Scripts::Global::GameManager* GetGameManager() const;

    /// Runs `onEnd` (when given) after `duration` seconds of game time.
    void DelayTask(float duration, std::function<void()> onEnd);

private:
    engine::Routine RunDelayed(float duration, std::function<void()> onEnd);
    /// Next spot, or the win (after the drone's own win on bonus levels).
    void OnTargetsCleared();

    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    engine::Ref<DroneController> _droneController;  // bonus levels
    engine::Ref<TruckArtilleryController> _truckArtilleryController;
    std::vector<engine::Ref<TargetToKill>> _targetToKills;
    engine::Ref<RemainingKillsController> _remainingKillsController;
    engine::Ref<HealthPlayerBarController> _healthPlayerBarController;
    engine::Ref<FeverController> _feverController;
    bool _isWin = false;  // the cleared action is waiting; cleared by every rebuild
    int32_t _initialTargetCount = 0;
};
