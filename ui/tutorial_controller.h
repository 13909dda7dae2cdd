#pragma once
// The two hints of level 1: the first pulses until the first shot, the second
// slides from the first shot until the player next aims (or shoots again).
// On other levels it does nothing.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class RectTransform;
}  // namespace engine
namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class TutorialController : public engine::Component {
public:
    /// First hint; pulses.
    engine::Ref<engine::RectTransform> step1;
    /// Second hint; slides.
    engine::Ref<engine::RectTransform> step2;

    /// On level 1: shows the first hint and starts both hints' endless animations.
    void Awake() override;

    /// The start of play (the in-game display).
    void Show();
    /// After every aiming step (the gun): ends the tutorial once past the first hint.
    void Hide();
    /// On every shot (the gun).
    void GoToNextStep();
    /// Shows the hint of the current step, if any.
    void RefreshStepUI();
    bool IsActivate() const { return _isActivate; }

    /// 0 first hint, 1 second hint, anything else none; 10 marks the end.
    int32_t GetStepIndex() const { return _stepIndex; }

private:
    int32_t NumLevel() const;

    bool _isActivate = false;  // nothing sets it
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    int32_t _stepIndex = 0;
};
