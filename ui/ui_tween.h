#pragma once
// Tweens of interface elements that the screens share: anchors, anchored
// position, size and alpha, each a plain Tween (chain SetDelay, SetEase,
// OnComplete as usual; place it in a Sequence like any other).

#include "platform/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Graphic;
}  // namespace engine

class UiTween {
public:
    UiTween() = delete;

    /// Anchor min and anchor max to `min` and `max` together.
    static engine::Tween Anchors(engine::RectTransform& rect, const engine::Vector2& min,
                                 const engine::Vector2& max, float duration);
    /// Both anchors to one point.
    static engine::Tween Anchors(engine::RectTransform& rect, const engine::Vector2& anchor,
                                 float duration);
    static engine::Tween AnchoredPosition(engine::RectTransform& rect,
                                          const engine::Vector2& position, float duration);
    static engine::Tween AnchoredPositionY(engine::RectTransform& rect, float y, float duration);
    /// The rectangle's width and height (whatever its anchors are).
    static engine::Tween Size(engine::RectTransform& rect, const engine::Vector2& size,
                              float duration);
    static engine::Tween Alpha(engine::Graphic& graphic, float alpha, float duration);

    /// The rectangle's current width and height. An element whose anchors meet
    /// on an axis has the size it is authored with there, also before its
    /// first layout (a screen whose content was hidden until now).
    static engine::Vector2 CurrentSize(const engine::RectTransform& rect);
    /// Sets the width or the height, whatever the anchors are.
    static void SetSize(engine::RectTransform& rect, engine::RectAxis axis, float size);
};
