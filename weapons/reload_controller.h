#pragma once
// The gun's reload, shown on the fire button: after every shot a ring and the
// seconds left count down from the reload time, then the button reads "FIRE"
// ("FEVER" while the fever gauge is full) and the gun may fire again. One per
// scene; the gun and the drone start it and read whether it is over.

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class FeverController;
class CharateristicsController;

class ReloadController : public engine::Component {
public:
    /// "FIRE", "FEVER" or the seconds left, in tenths.
    engine::Ref<engine::Text> fireText;
    /// The ring: full at the start of a reload, empty when ready.
    engine::Ref<engine::Image> reloadTimer;

    /// Finds the scene's fever gauge and characteristics.
    void Awake() override;
    /// Counts down, whatever the game state.
    void Update() override;

    /// Starts a reload (a reload under way starts again from the full time).
    void Reload();
    /// True when the gun may fire.
    bool IsReload() const { return _isReload; }

private:
    void ShowReady();
    void ShowRemaining(float reloadTime, float elapsed);

    bool _isReload = true;
    float _periodReload = -100.0f;                  // game time at which the last reload began
    engine::Ref<FeverController> _feverController;  // may be empty
    engine::Ref<CharateristicsController> _charateristicsController;
};
