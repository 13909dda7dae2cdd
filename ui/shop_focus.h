#pragma once
// ShopFocus: the main menu's SHOP tag is a button. A tap brings the shop into
// focus: each shell card and upgrade item shown pops up in turn (prices and
// all, a little larger) with a selection pulse, so the eye goes from the tag to
// what it names. Taps while the pop runs are ignored.

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

class ShopFocus : public engine::Component {
public:
    /// The shell cards' row (hidden on levels 1 and 2).
    engine::Ref<engine::RectTransform> cards;
    /// The upgrade items' row.
    engine::Ref<engine::RectTransform> upgrades;

    /// Binds the Button on this object.
    void Start() override;

    /// The pop of every shown card and upgrade item.
    void Focus();
    bool IsFocusing() const;

    static constexpr float kPopScale = 1.12f;
    static constexpr float kPopSeconds = 0.35f;
    /// Delay between one item's pop and the next.
    static constexpr float kStaggerSeconds = 0.06f;

private:
    double _focusEnds = -1.0;  // game time the last pop ends
};
