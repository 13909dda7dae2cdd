/*
 * Builds tweens for interface elements by giving Tween::To a getter, a setter and an end value.
 * The element's address is passed as the first argument and also captured by both callbacks, so
 * the element must still exist whenever they run. Anchor, position and alpha tweens work on the
 * property directly, while Size goes through CurrentSize and SetSize, which must agree on how each
 * axis is measured.
 */
#include "ui/ui_tween.h"

#include "platform/ui/graphic.h"

using namespace engine;

Tween UiTween::Anchors(RectTransform& rect, const Vector2& min, const Vector2& max,
                       float duration) {
    RectTransform* target = &rect;
    // One Vector4 carries both corners, x and y for the minimum and z and w for the maximum, so a
    // single tween moves them in step.
    return Tween::To(target, std::function<Vector4()>([target] {
                         return Vector4(target->anchorMin, target->anchorMax);
                     }),
                     std::function<void(Vector4)>([target](Vector4 anchors) {
                         target->SetAnchors(Vector2(anchors.x, anchors.y),
                                            Vector2(anchors.z, anchors.w));
                     }),
                     Vector4(min, max), duration);
}

Tween UiTween::Anchors(RectTransform& rect, const Vector2& anchor, float duration) {
    return Anchors(rect, anchor, anchor, duration);
}

Tween UiTween::AnchoredPosition(RectTransform& rect, const Vector2& position, float duration) {
    RectTransform* target = &rect;
    return Tween::To(
        target, std::function<Vector2()>([target] { return target->anchoredPosition; }),
        std::function<void(Vector2)>([target](Vector2 value) { target->anchoredPosition = value; }),
        position, duration);
}

Tween UiTween::AnchoredPositionY(RectTransform& rect, float y, float duration) {
    RectTransform* target = &rect;
    // Only y is read and written, leaving x free for another animation.
    return Tween::To(
        target, std::function<float()>([target] { return target->anchoredPosition.y; }),
        std::function<void(float)>([target](float value) { target->anchoredPosition.y = value; }),
        y, duration);
}

Tween UiTween::Size(RectTransform& rect, const Vector2& size, float duration) {
    RectTransform* target = &rect;
    return Tween::To(target, std::function<Vector2()>([target] { return CurrentSize(*target); }),
                     std::function<void(Vector2)>([target](Vector2 value) {
                         // The axes are written separately because one may have meeting anchors
                         // while the other is stretched.
                         SetSize(*target, RectAxis::Horizontal, value.x);
                         SetSize(*target, RectAxis::Vertical, value.y);
                     }),
                     size, duration);
}

Tween UiTween::Alpha(Graphic& graphic, float alpha, float duration) {
    Graphic* target = &graphic;
    return Tween::To(target, std::function<float()>([target] { return target->Alpha(); }),
                     std::function<void(float)>([target](float value) { target->SetAlpha(value); }),
                     alpha, duration);
}

Vector2 UiTween::CurrentSize(const RectTransform& rect) {
    Vector2 size = rect.rect().size;
    for (int axis = 0; axis < 2; ++axis) {
        // With both anchors at 0.5 and a sizeDelta of 300 the size is 300, whatever the layout
        // rectangle holds. With anchors at 0 and 1 sizeDelta is only the difference from the
        // anchors' span, so the rectangle's value is kept.
        if (rect.anchorMin[axis] == rect.anchorMax[axis]) size[axis] = rect.sizeDelta[axis];
    }
    return size;
}

void UiTween::SetSize(RectTransform& rect, RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    if (rect.anchorMin[i] == rect.anchorMax[i]) {
        rect.sizeDelta[i] = size;  // the anchors add no span: the delta is the size
    } else {
        rect.SetSizeWithCurrentAnchors(axis, size);
    }
}
