/*
 * Takes the current notification from NotificationBanner, writes it into the banner and slides the
 * banner in by its anchors. A click or a timed routine leads to Dismiss, which drops the
 * notification, slides the banner out and calls ShowCurrent again. The cycle ends when nothing
 * more is due.
 */
#include "ui/reminder_banner_view.h"

#include <optional>

#include "platform/reflection.h"
#include "platform/services/notification_banner.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(ReminderBannerView, RF_FIELD(banner), RF_FIELD(title), RF_FIELD(text),
                    RF_FIELD(dismissButton));

void ReminderBannerView::Awake() {
    if (RectTransform* rect = banner.Get()) {
        // Read before any slide moves the banner, because Dismiss slides back to this height.
        _hiddenAnchorY = rect->anchorMin.y;
        rect->gameObject().SetActive(false);
    }
    if (Button* button = dismissButton.Get()) button->onClick.AddListener([this] { Dismiss(); });
}

void ReminderBannerView::Start() {
    ShowCurrent();
}

void ReminderBannerView::ShowCurrent() {
    RectTransform* rect = banner.Get();
    const std::optional<Notification> due = NotificationBanner::Current();
    if (!rect || !due) return;
    if (Text* label = title.Get()) label->SetText(due->title);
    if (Text* label = text.Get()) label->SetText(due->text);
    rect->gameObject().SetActive(true);
    UiTween::Anchors(*rect, {rect->anchorMin.x, 1.0f}, {rect->anchorMax.x, 1.0f}, kSlideSeconds)
        .SetLink(this);
    _isShown = true;
    // The serial ties the timer to this showing. If the first banner is clicked away and a second
    // appears, the first timer wakes holding 1, finds 2 and leaves the second banner alone.
    StartRoutine(DismissLater(++_shownSerial));
}

void ReminderBannerView::Dismiss() {
    RectTransform* rect = banner.Get();
    if (!_isShown || !rect) return;
    // Cleared before the slide out, so another click or the timer during the slide does nothing.
    _isShown = false;
    // Must come before ShowCurrent in the callback, which would otherwise read the same
    // notification again.
    NotificationBanner::Dismiss();
    UiTween::Anchors(*rect, {rect->anchorMin.x, _hiddenAnchorY},
                     {rect->anchorMax.x, _hiddenAnchorY}, kSlideSeconds)
        .SetLink(this)
        .OnComplete([this] {
            if (RectTransform* hidden = banner.Get()) hidden->gameObject().SetActive(false);
            ShowCurrent();  // the next reminder, if another came due
        });
}

Routine ReminderBannerView::DismissLater(uint64_t shownSerial) {
    co_await Wait(kShowSeconds);
    if (shownSerial == _shownSerial) Dismiss();
}
