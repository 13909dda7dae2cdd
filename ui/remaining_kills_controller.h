#pragma once
// The remaining-targets counter of the in-game display, "{0}/{1}" with the
// targets left and the spot's initial count; its parent pulses once when the
// count changes (a change during a pulse starts no second one).

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Text;
}  // namespace engine

class PlayerController;

class RemainingKillsController : public engine::Component {
public:
    /// "{0}/{1}"; its parent element is what pulses.
    engine::Ref<engine::Text> remainingText;

    /// Called by the player controller: on its first frame without a pulse, on
    /// every rebuild of its list and every kill with one.
    void RefreshRemainingText(PlayerController& playerController, bool playAnimation);

    bool IsAnimated() const { return _isAnimated; }

private:
    bool _isAnimated = false;  // a pulse is running
};
