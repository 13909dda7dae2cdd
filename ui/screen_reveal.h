#pragma once
// The reveal the win and lose screens share: the header fades in with its
// titles and bounces to five thirds of its height, the backdrop darkens, then
// the money display and the screen's button slide in.

#include <vector>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/tween/sequence.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

struct ScreenReveal {
    engine::Ref<engine::Image> imageHeader;
    /// Fade in with the header (title, subtitle); empty ones are skipped.
    std::vector<engine::Ref<engine::Graphic>> titles;
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> moneyContainer;
    engine::Ref<engine::RectTransform> button;
    /// Where the button slides to (its anchor min and max).
    engine::Vector2 buttonAnchor{0.5f, 0.2f};

    /// Builds and starts the 1.3 s sequence.
    engine::Sequence Play() const;
};
