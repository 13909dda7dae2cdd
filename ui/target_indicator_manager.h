#pragma once
// The arrows at the left and right edges of the screen: one lights while an
// enemy vehicle of the current firing spot (every vehicle on a bonus level) is
// alive but out of the camera's view, on the side where it lies. Both can
// light at once; one behind the camera lights the side it lies on. One per
// level scene.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Image;
}  // namespace engine
namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class PlayerController;
class TruckArtilleryController;
class WarVehicleController;

class TargetIndicatorManager : public engine::Component {
public:
    /// May be empty.
    engine::Ref<engine::Image> targetIndicatorLeft;
    /// May be empty.
    engine::Ref<engine::Image> targetIndicatorRight;

    /// Finds the game manager and the player controller; starts both arrows' pulse.
    void Awake() override;
    /// The first list of watched vehicles.
    void Start() override;
    /// CheckArrows, whatever the game state.
    void Update() override;

    /// Watches the active vehicles of the truck's spot (all on a bonus level).
    /// Called on the first frame and by the truck at every new spot.
    void RefreshWarVehicleController();
    /// Lights each arrow whose side holds a live vehicle out of view; with no
    /// vehicle watched, both keep their state.
    void CheckArrows();
    /// Whether the vehicle's model is inside the main camera's view.
    static bool IsVehicleVisible(WarVehicleController& warVehicle);
    /// Shows or hides one arrow; an empty one is skipped.
    static void Toggle(engine::Image* targetI, bool isVisible);

    const std::vector<engine::Ref<WarVehicleController>>& GetWarVehicleControllers() const {
        return _warVehicleControllers;
    }

private:
    engine::Ref<PlayerController> _playerController;
    engine::Ref<TruckArtilleryController> _truckArtilleryController;  // the player's truck
    std::vector<engine::Ref<WarVehicleController>> _warVehicleControllers;
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
};
