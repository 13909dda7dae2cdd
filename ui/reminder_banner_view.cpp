/*
 * Shows due reminders one after another. ShowCurrent fills the labels, slides the banner in and
 * starts a timer; a tap or that timer leads to Dismiss, which passes ShowCurrent to Hide as the
 * follow-up, so the chain runs until no reminder is due.
 */
#include "ui/reminder_banner_view.h"

#include <optional>

#include "platform/reflection.h"
#include "platform/services/notification_banner.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace engine;

RIDGEFIRE_COMPONENT(ReminderBannerView, RF_FIELD(banner), RF_FIELD(title), RF_FIELD(text),
                    RF_FIELD(dismissButton));

void ReminderBannerView::Awake() {
    _banner.Awake(banner.Get(), dismissButton.Get(), [this] { Dismiss(); });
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
    StartRoutine(DismissLater(_banner.Show(*rect, 1.0f, true, *this)));
}

// The reminder is dropped only when Hide returns true, so a call it refuses discards nothing.
void ReminderBannerView::Dismiss() {
    // The next reminder, if another came due, once this one is off the screen.
    if (_banner.Hide(banner.Get(), *this, [this] { ShowCurrent(); })) NotificationBanner::Dismiss();
}

Routine ReminderBannerView::DismissLater(uint64_t shownSerial) {
    co_await Wait(kShowSeconds);
    // The serial ties the timer to one showing: after a tap at 2 seconds, the old timer still
    // fires at 6 but leaves the next banner alone.
    if (_banner.IsShowing(shownSerial)) Dismiss();
}
