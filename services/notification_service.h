#pragma once
// The game's reminders. Every start of the loading scene calls Initialize,
// which replaces the pending reminders with a fresh series counted from that
// moment, so they always count from the last time the player played. One
// channel, named after the product, carries them; it is registered on first use.

#include <chrono>
#include <string>

#include "platform/services/notification_channel.h"
#include "services/notification_strategy.h"

namespace Assets::Scripts::Notifications {

class NotificationService {
public:
    using DateTime = std::chrono::system_clock::time_point;

    NotificationService() = delete;

    /// "New levels unlocked" at 1, 3, 7, 14 and 30 days from now, pending ones cancelled first.
    static void Initialize();
    static void CreateFromStrategy(const NotificationStrategy& notificationStrategy);
    static void CreateNotification(const std::string& title, const std::string& text,
                                   DateTime sendTime);
    /// Cancels every notification of the game, pending and shown.
    static void CancelAll();
    /// The channel, built from the product name: id "<name in lower case>channel".
    static engine::NotificationChannel GetAndroidChannel();

private:
    /// Registers the channel unless one with its id exists (that one is left as it is).
    static void EnsureChannel();
};

}  // namespace Assets::Scripts::Notifications
