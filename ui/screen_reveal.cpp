/*
 * Builds one tween sequence from whichever parts are set and returns it to the caller. Some steps
 * are appended after what is already there and others are inserted at fixed times, so the order of
 * the calls matters.
 */
#include "ui/screen_reveal.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_tween.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kGrowStart = 0.15f;
constexpr float kGrowSeconds = 0.25f;
constexpr float kSettleSeconds = 0.15f;
constexpr float kBackdropStart = 0.6f;
constexpr float kBackdropAlpha = 0.35f;
constexpr float kSlideStart = 0.8f;
constexpr float kSlideSeconds = 0.5f;

}  // namespace

Sequence ScreenReveal::Play() const {
    Sequence sequence = Sequence::Create();
    if (Image* banner = imageHeader.Get())
        sequence.Append(UiTween::Alpha(*banner, 1.0f, kFadeSeconds));
    for (const Ref<Graphic>& title : titles) {
        if (Graphic* graphic = title.Get()) {
            // Inserted at 0 so that the titles fade alongside the banner; appending would make
            // them wait for it.
            sequence.Insert(0.0f, UiTween::Alpha(*graphic, 1.0f, kFadeSeconds));
        }
    }
    if (RectTransform* block = header.Get()) {
        // The size as it is now: the bounce returns to it.
        const Vector2 size = UiTween::CurrentSize(*block);
        // Adds two thirds of the height and keeps the width: a block 90 high grows to 150, between
        // 0.15 s and 0.4 s.
        const Vector2 grown(size.x, size.y + size.y / 1.5f);
        sequence.Insert(kGrowStart, UiTween::Size(*block, grown, kGrowSeconds));
        // Appended, so it starts where the sequence ends so far: at 0.5 s when something fades, at
        // 0.4 s otherwise. It has to precede the inserts below, which reach further and would push
        // the settling back.
        sequence.Append(UiTween::Size(*block, size, kSettleSeconds));
    }
    if (Image* backdrop = background.Get()) {
        sequence.Insert(kBackdropStart, UiTween::Alpha(*backdrop, kBackdropAlpha, kFadeSeconds));
    }
    if (RectTransform* money = moneyContainer.Get()) {
        sequence.Insert(kSlideStart, UiTween::Anchors(*money, {1.0f, 1.0f}, kSlideSeconds));
    }
    if (RectTransform* target = button.Get()) {
        sequence.Insert(kSlideStart, UiTween::Anchors(*target, buttonAnchor, kSlideSeconds));
    }
    return sequence;
}
