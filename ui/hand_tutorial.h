#pragma once
// The hand hint of the shop, shown until the first shell card purchase ever.
// It points at something the player can do now: the first shell card shown
// that the money pays for, or, while none is affordable, the Play button. It
// follows the money (a purchase of an upgrade can take the card out of reach)
// and stays hidden with the cards' row on the levels that hide it.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Transform;
}  // namespace engine

class CardController;

class HandTutorial : public engine::Component {
public:
    /// Finds the cards of the row it starts in and the main menu's Play button.
    void Start() override;
    /// Moves under the card or the button it should point at.
    void LateUpdate() override;

    /// The object the hand points at now (its parent).
    const engine::Transform* PointedAt() const;

private:
    engine::Transform* Target() const;

    engine::Ref<engine::Transform> _home;  // the card it is authored on
    engine::Ref<engine::GameObject> _row;  // the cards' row
    std::vector<engine::Ref<CardController>> _cards;
    engine::Ref<engine::Transform> _playButton;
};
