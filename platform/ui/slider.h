#pragma once
// Slider: a progress bar. value (0–1) sets how much of its area fillRect
// covers, by moving the fill's anchors along the direction; the fill keeps
// its own look (an Image with rounded corners makes a rounded bar).

#include "platform/reflection.h"
#include "platform/ref.h"
#include "platform/ui/layout_driver.h"
#include "platform/ui/rect_transform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumTraits<SliderDirection> {
    static constexpr std::pair<const char*, SliderDirection> values[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom},
    };
};

class Slider : public LayoutDriver {
public:
    /// Kept in 0–1 by SetValue; the layout clamps it too.
    float value = 1.0f;
    Ref<RectTransform> fillRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float Value() const { return value; }
    void SetValue(float newValue) { value = Mathf::Clamp01(newValue); }

    void ArrangeLayout(RectTransform& own) override;
};

}  // namespace engine
