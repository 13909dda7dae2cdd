/*
 * Steps through the reminders due at start with one counter, which is both the number dismissed
 * and the index of the next to show.
 */
#include "platform/services/notification_banner.h"

namespace engine {

std::optional<Notification> NotificationBanner::Current() {
    const auto& due = LocalNotifications::DueSinceLastStart();
    if (_dismissed >= due.size()) return std::nullopt;
    return due[_dismissed].notification;
}

void NotificationBanner::Dismiss() {
    if (_dismissed < LocalNotifications::DueSinceLastStart().size()) ++_dismissed;
}

void NotificationBanner::Reset() {
    _dismissed = 0;
}

}  // namespace engine
