/*
 * Shows a value by rewriting the fill's anchors on each layout pass, so the fill's size follows
 * when its parent resizes.
 */
#include "platform/ui/slider.h"

namespace engine {

RIDGEFIRE_COMPONENT(Slider, RF_FIELD(value), RF_FIELD(fillRect), RF_FIELD(direction));

void Slider::ArrangeLayout(RectTransform&) {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    const float v = Mathf::Clamp01(value);
    switch (direction) {
        case SliderDirection::LeftToRight: fill->SetAnchors({0.0f, 0.0f}, {v, 1.0f}); break;
        // The far edge stays fixed and the near one moves: 0.25 gives anchors from 0.75 to 1
        // across.
        case SliderDirection::RightToLeft: fill->SetAnchors({1.0f - v, 0.0f}, {1.0f, 1.0f}); break;
        case SliderDirection::BottomToTop: fill->SetAnchors({0.0f, 0.0f}, {1.0f, v}); break;
        case SliderDirection::TopToBottom: fill->SetAnchors({0.0f, 1.0f - v}, {1.0f, 1.0f}); break;
    }
}

}  // namespace engine
