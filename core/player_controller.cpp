/*
 * Tracks which targets stand between the player and the next firing spot or the win. Each rebuild
 * fills the list, the deaths reported to RemoveTargetToKill shorten it, and Update polls for the
 * moment it is empty. CheckWin then schedules OnTargetsCleared, which either sends the truck on or
 * calls Win. The flag _isWin ties the cycle together: it is raised when the delayed action is
 * scheduled and lowered only by the next rebuild.
 */
#include "core/player_controller.h"

#include <algorithm>

#include "core/constants.h"
#include "core/data_level.h"
#include "core/data_state.h"
#include "core/game_manager.h"
#include "enemies/destructible_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "ui/health_player_bar_controller.h"
#include "ui/remaining_kills_controller.h"
#include "weapons/drone_controller.h"
#include "weapons/fever_controller.h"
#include "weapons/truck_artillery_controller.h"

RIDGEFIRE_COMPONENT(PlayerController, RF_FIELD(initialCameraPosition));

using Assets::Scripts::Global::Constants;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Global::GameManager;

namespace {

// Seconds between the last kill of a list and the drive on (or the win).
constexpr float kClearedDelay = 2.0f;
// Seconds between the win and the win screen.
constexpr float kWinScreenDelay = 1.0f;

// A marker without a DestructibleController counts as alive, so it stays listed until
// RemoveTargetToKill is called for it.
bool IsDestroyed(const TargetToKill& target) {
    const DestructibleController* destructible = target.GetComponent<DestructibleController>();
    return destructible && destructible->IsDie();
}

}  // namespace

void PlayerController::Awake() {
    engine::Scene& scene = gameObject().GetScene();
    _remainingKillsController = scene.FindObjectOfType<RemainingKillsController>();
    _feverController = scene.FindObjectOfType<FeverController>();
    _gameManager = scene.FindObjectOfType<GameManager>();
    _healthPlayerBarController = scene.FindObjectOfType<HealthPlayerBarController>();
    _truckArtilleryController = GetComponentInParent<TruckArtilleryController>();
    _droneController = GetComponent<DroneController>();
}

// The list has to be built first, because the display is handed this object to show its count.
void PlayerController::Start() {
    RefreshTargetToKills();
    if (RemainingKillsController* display = _remainingKillsController.Get()) {
        display->RefreshRemainingText(*this, false);
    }
}

// Polling, instead of testing on each kill, also catches a list that was already empty after a
// rebuild; such a spot is cleared after the usual delay.
void PlayerController::Update() {
    if (DataState::IsPlaying()) CheckWin();
}

void PlayerController::RefreshTargetToKills() {
    GameManager* gameManager = _gameManager.Get();
    const bool isBonusLevel = gameManager && gameManager->GetDataLevel().isBonusLevel;
    // The truck starts at spot 1; a level without one plays that spot only.
    const TruckArtilleryController* truck = _truckArtilleryController.Get();
    const int32_t targetStep = truck ? truck->GetTargetStep() : 1;

    _targetToKills.clear();
    for (TargetToKill* target : gameObject().GetScene().FindObjectsOfType<TargetToKill>()) {
        // With the truck at spot 2, only markers whose stepIndex is 2 pass; a bonus level ignores
        // stepIndex.
        if (!isBonusLevel && target->stepIndex != targetStep) continue;
        // A target of a later spot destroyed early must not hold that spot up.
        if (IsDestroyed(*target)) continue;
        _targetToKills.emplace_back(target);
    }
    for (const engine::Ref<TargetToKill>& target : _targetToKills) target->ShowOutline();
    // Taken after the filtering: five markers at a spot with one already destroyed give 4.
    _initialTargetCount = int32_t(_targetToKills.size());
    if (RemainingKillsController* display = _remainingKillsController.Get()) {
        display->RefreshRemainingText(*this, true);
    }
    // Arms CheckWin for the new list; left true, it would keep every later spot from being
    // cleared.
    _isWin = false;
}

void PlayerController::RemoveTargetToKill(TargetToKill* targetToKill) {
    if (targetToKill) {
        // A second report of the same target finds nothing to erase, so the count holds, though
        // fever is still added.
        const auto found = std::find(_targetToKills.begin(), _targetToKills.end(), targetToKill);
        if (found != _targetToKills.end()) _targetToKills.erase(found);
    }
    if (RemainingKillsController* display = _remainingKillsController.Get()) {
        display->RefreshRemainingText(*this, true);
    }
    if (FeverController* fever = _feverController.Get()) {
        fever->AddFeverValue(Constants::FEVER_VALUE);
    }
}

int32_t PlayerController::GetRemainingTargetToKills() const {
    return int32_t(_targetToKills.size());
}

int32_t PlayerController::GetInitialTargetCount() const {
    return _initialTargetCount;
}

void PlayerController::CheckWin() {
    if (_isWin || !_targetToKills.empty()) return;
    // Raised before the wait, or each frame of those two seconds would schedule another
    // OnTargetsCleared, about 120 of them at 60 frames per second.
    _isWin = true;
    DelayTask(kClearedDelay, [this] { OnTargetsCleared(); });
}

void PlayerController::OnTargetsCleared() {
    if (DroneController* drone = _droneController.Get()) {
        drone->Win();
        Win();
        return;
    }
    TruckArtilleryController* truck = _truckArtilleryController.Get();
    GameManager* gameManager = _gameManager.Get();
    // With a stepCount of 3, the truck drives on from steps 1 and 2 and the level is won at 3.
    // During the drive _isWin stays true, so the empty list cannot trigger a second move before
    // the rebuild. Without a truck or game manager the level is won at once.
    if (truck && gameManager && truck->GetCurrentStep() < gameManager->GetDataLevel().stepCount) {
        truck->NextStep();
        return;
    }
    Win();
}

void PlayerController::Win() {
    // The state changes right away, while the game manager is given the delay for the win screen.
    DataState::GameState = Assets::Scripts::Models::Enums::GameState::IS_WINNING;
    if (GameManager* gameManager = _gameManager.Get()) gameManager->Win(kWinScreenDelay);
}

void PlayerController::Lose() {
    if (GameManager* gameManager = _gameManager.Get()) gameManager->Lose();
}

GameManager* PlayerController::GetGameManager() const {
    return _gameManager.Get();
}

void PlayerController::DelayTask(float duration, std::function<void()> onEnd) {
    StartRoutine(RunDelayed(duration, std::move(onEnd)));
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could outlive the caller's object.
engine::Routine PlayerController::RunDelayed(float duration, std::function<void()> onEnd) {
    co_await engine::Wait(duration);
    if (onEnd) onEnd();
}
