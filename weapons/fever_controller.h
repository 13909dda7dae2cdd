#pragma once
// The fever gauge around the fire button. Every destroyed target adds
// FEVER_VALUE; when the gauge is full the fever state is on (orange gauge,
// fever icons, "FEVER" on the ready button, switch button hidden, a glowing
// circle that breathes) and stays on until ResetFever. Firing does not depend
// on it. One in the in-game display.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace engine {
class Image;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class FireButtonController;

class FeverController : public engine::Component {
public:
    /// The fire icon on the button.
    engine::Ref<engine::Image> fireImage;
    /// The gauge (its fill is the gauge value); without it the gauge is off.
    engine::Ref<engine::Image> progressBar;
    /// The glowing circle behind the button; its parent is what breathes.
    engine::Ref<engine::Image> circleBackground;

    /// Loads the two fire icons and finds the game manager.
    void Awake() override;
    /// Starts the circle's endless glow.
    void Start() override;

    /// Adds to the gauge; full, it turns the fever state on.
    void AddFeverValue(float value);
    /// Empties the gauge and leaves the fever state.
    void ResetFever();
    void OnFeverUsed() { ResetFever(); }
    /// Icons, colours and the fire button's display, from the fever state.
    void RefreshUI();
    bool IsEnable() const { return _isEnable; }

private:
    FireButtonController* GetFireButton() const;

    bool _isEnable = false;
    engine::Color _yellowColor = engine::Colors::FromBytes(255, 255, 50, 255);
    engine::Color _feverColor = engine::Colors::FromBytes(248, 160, 23, 255);
    engine::SpritePtr _feverFireIcon;   // "Images/icon-fire-fever"
    engine::SpritePtr _normalFireIcon;  // "Images/icon-fire"
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    engine::Tween _breathingAnimation;  // while fever is on
};
