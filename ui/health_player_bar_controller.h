#pragma once
// The player's health bar with a red flash over the screen on every hit
// (stronger below half health). At zero the truck blows up and the level is
// lost, once; a dead bar ignores further hits. Every level starts at full health.
// Bonus levels, flown from the drone, do not show the bar.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class PlayerController;
class TruckArtilleryController;

class HealthPlayerBarController : public engine::Component {
public:
    /// Health fraction, 0–1.
    engine::Ref<engine::Slider> healthBar;
    /// Full-screen red overlay; only its alpha changes.
    engine::Ref<engine::Image> bloodScreen;
    /// "{0}" with the health points.
    engine::Ref<engine::Text> value;
    /// Health at the start of the level.
    int32_t _maxHealth = 100;

    /// Finds the player controller and the truck.
    void Awake() override;
    /// Full health; the bar hidden on a bonus level.
    void Start() override;

    // [SECTION] Health
    /// Subtracts `health` points of damage (enemy rockets that hit the truck).
    void SetHealth(int32_t health);
    /// The bar and the label from the current health.
    void Refresh();
    /// Flash: to alpha 0.78 below half health (0.45 otherwise) in 0.25 s, back to 0 in 0.25 s.
    void ShowBloodScreen();
    void HideBloodScreen();

    int32_t GetCurrentHealth() const { return _currentHealth; }
    bool IsDie() const { return _isDie; }

private:
    int32_t _currentHealth = 0;
    bool _isDie = false;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<TruckArtilleryController> _truckArtilleryController;
};
