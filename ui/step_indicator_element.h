#pragma once
// One firing-spot marker of the in-game strip: open (a target icon) until its
// spot is cleared, then ticked (the check icon, its line turned green).

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/sprite.h"

namespace engine {
class Image;
}  // namespace engine

class StepIndicatorElement : public engine::Component {
public:
    /// Spot number, 1 for the first spot.
    int32_t index = 0;
    /// The line before this marker; empty for the first one.
    engine::Ref<engine::Image> line;
    engine::Ref<engine::Image> stepIcon;
    /// Shown until the spot is cleared.
    engine::Ref<engine::Image> targetIcon;
    /// The line of a cleared spot.
    engine::Color _checkColor = engine::Colors::FromBytes(10, 160, 110, 255);

    /// Loads "Images/icon-checked".
    void Awake() override;

    /// Shows the marker as cleared.
    void Validate();

private:
    engine::SpritePtr _checkIconPrefab;
};
