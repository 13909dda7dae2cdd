/*
 * Schedules the game's reminder notifications on a single channel derived from the product name.
 * Initialize fills in a strategy and hands it to CreateFromStrategy, which turns its type into day
 * offsets and calls CreateNotification for each. Creating and cancelling both go through
 * EnsureChannel first, so each entry point also works when called alone. No state is kept here:
 * the channel description is rebuilt on each request.
 */
#include "services/notification_service.h"

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/services/local_notifications.h"
#include "platform/services/wall_clock.h"

namespace Assets::Scripts::Notifications {
namespace {

std::vector<int> DayOffsets(NotificationStrategyTypes type) {
    switch (type) {
        case NotificationStrategyTypes::SHORT:
            return {1, 3, 7};
        case NotificationStrategyTypes::LONG:
            return {3, 7, 30};
        case NotificationStrategyTypes::MIXED:
            return {1, 3, 7, 14, 30};
    }
    // Reached for a value outside the enum: no reminders are scheduled, though CreateFromStrategy
    // still cancels the old ones if asked.
    return {};
}

std::string ToLowerAscii(std::string text) {
    // Taking unsigned char keeps bytes above 127 from turning negative; they pass through
    // unchanged, so UTF-8 names stay intact. For 'Q': 81 - 65 + 97 = 113, 'q'.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    });
    return text;
}

}  // namespace

void NotificationService::Initialize() {
    NotificationStrategy strategy;
    strategy.Type = NotificationStrategyTypes::MIXED;
    strategy.CancelExisting = true;
    strategy.Title = "New levels unlocked";
    strategy.Text = "We need you to destroy the enemy base !";
    CreateFromStrategy(strategy);
}

void NotificationService::CreateFromStrategy(const NotificationStrategy& notificationStrategy) {
    // Must stay a named local declared first: it then lives until the function returns and spans
    // the cancel and all the sends.
    const engine::LocalNotifications::Batch oneSave;  // every loading screen: one commit, not seven
    EnsureChannel();
    // Has to come before the loop, or it would also remove the reminders just scheduled.
    if (notificationStrategy.CancelExisting) CancelAll();
    // Each day is exactly 24 hours, so a reminder can shift by an hour on the local clock across a
    // daylight saving change.
    for (const int days : DayOffsets(notificationStrategy.Type)) {
        CreateNotification(notificationStrategy.Title, notificationStrategy.Text,
                           engine::WallClock::Now() + std::chrono::days(days));
    }
}

void NotificationService::CreateNotification(const std::string& title, const std::string& text,
                                             DateTime sendTime) {
    EnsureChannel();
    engine::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = sendTime;
    engine::LocalNotifications::SendNotification(notification, GetAndroidChannel().id);
}

void NotificationService::CancelAll() {
    EnsureChannel();
    engine::LocalNotifications::CancelAllNotifications();
}

engine::NotificationChannel NotificationService::GetAndroidChannel() {
    const std::string& product = engine::Application::ProductName();
    engine::NotificationChannel channel;
    // Spaces are kept: a product "Sky Run" gives "sky runchannel". Renaming the product changes
    // the id, so EnsureChannel would register a further channel.
    channel.id = ToLowerAscii(product) + "channel";
    channel.name = product + "Channel";
    channel.description = product + " notifications";
    channel.importance = engine::Importance::Default;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = engine::LockScreenVisibility::Private;
    return channel;
}

void NotificationService::EnsureChannel() {
    const engine::NotificationChannel channel = GetAndroidChannel();
    const auto registered = engine::LocalNotifications::GetNotificationChannels();
    const bool found =
        std::any_of(registered.begin(), registered.end(),
                    [&](const engine::NotificationChannel& c) { return c.id == channel.id; });
    if (!found) engine::LocalNotifications::RegisterNotificationChannel(channel);
}

}  // namespace Assets::Scripts::Notifications
