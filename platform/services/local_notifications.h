#pragma once
// The device's local-notification facility: channels, notifications scheduled
// at a local date and time, cancel all. The desktop stand-in keeps everything
// in the preference store (one JSON text entry, "LocalNotifications"), so it
// survives restarts; erasing the store erases it too.
//
// A reminder whose time comes is "shown by the device" and leaves the pending
// list. Those whose time came while the game was closed are collected once
// per run, at the first use of the facility, for the in-game banner
// (NotificationBanner), since a desktop has no notification tray.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/notification_channel.h"

namespace engine {

struct Notification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime{};
};

struct ScheduledNotification {
    int32_t id = 0;
    std::string channelId;
    Notification notification;
};

class LocalNotifications {
public:
    LocalNotifications() = delete;

    static std::vector<NotificationChannel> GetNotificationChannels();
    /// Registers the channel, replacing one of the same id.
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    /// Schedules a notification on a registered channel; returns its id, or
    /// -1 (and a log line) when no channel has that id.
    static int32_t SendNotification(const Notification& notification, std::string_view channelId);
    /// Cancels every notification of the game, pending and shown.
    static void CancelAllNotifications();
    /// Notifications whose time has not come yet, earliest first.
    static std::vector<ScheduledNotification> PendingNotifications();
    /// Those whose time came while the game was closed, earliest first.
    static const std::vector<ScheduledNotification>& DueSinceLastStart();

    /// Writes the pending notifications without changing anything (the
    /// `--list-notifications` command line): one line each, in local time.
    static void WritePendingList(std::ostream& out);

    /// Changes made while a Batch lives are saved together when the last one
    /// ends: a whole series of reminders is one commit of the store, not one
    /// per call.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    /// Forgets that this run has started, so the next use collects due
    /// reminders again as a new start of the game would (tests).
    static void ResetSession();
};

}  // namespace engine
