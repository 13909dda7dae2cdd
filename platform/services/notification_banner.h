#pragma once
// The in-game banner that stands in for the device's notification tray on
// desktop: the reminders that came due while the game was closed, one at a
// time, earliest first. The presentation layer draws Current() and calls
// Dismiss() when the player closes it (or it has been on screen long enough).

#include <optional>

#include "platform/services/local_notifications.h"

namespace engine {

class NotificationBanner {
public:
    NotificationBanner() = delete;

    /// The reminder to show now, or nothing once all were dismissed.
    static std::optional<Notification> Current();
    static void Dismiss();
    /// Shows the reminders of this start again from the first (tests).
    static void Reset();

private:
    static inline size_t _dismissed = 0;
};

}  // namespace engine
