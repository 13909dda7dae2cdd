/*
 * Exercises scheduling, storing and listing reminders across simulated restarts. StartGameAt plays
 * the part of a start: it fixes the wall clock and drops the session and the banner, while the
 * reminders stay in the player prefs and are then sorted into pending and due. Reminders that came
 * due between starts reach the banner one at a time. Clock, session and banner are process-wide,
 * so the fixture clears them after each test, and its constructor registers the channel that
 * scheduling needs.
 */
#include <chrono>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/player_prefs.h"
#include "platform/services/local_notifications.h"
#include "platform/services/notification_banner.h"
#include "platform/services/wall_clock.h"
#include "tests/support/engine_test.h"

namespace {

using namespace std::chrono;
using engine::LocalNotifications;
using engine::Notification;
using engine::NotificationBanner;
using engine::PlayerPrefs;
using engine::WallClock;

class LocalNotificationsTest : public testsupport::EngineTest {
protected:
    LocalNotificationsTest() {
        StartGameAt(kStart);
        engine::NotificationChannel channel;
        channel.id = "gamechannel";
        LocalNotifications::RegisterNotificationChannel(channel);
    }
    ~LocalNotificationsTest() override {
        WallClock::Override(std::nullopt);
        LocalNotifications::ResetSession();
        NotificationBanner::Reset();
    }

    static void StartGameAt(WallClock::TimePoint now) {
        // The clock is moved before the session is dropped, so whatever reads the store next
        // already sees the new time.
        WallClock::Override(now);
        LocalNotifications::ResetSession();
        NotificationBanner::Reset();
    }

    static int32_t Schedule(const std::string& title, WallClock::TimePoint at) {
        return LocalNotifications::SendNotification(Notification{title, title + " text", at},
                                                    "gamechannel");
    }

    // A fixed instant, in seconds since the epoch, keeps the results independent of when the tests
    // run.
    static constexpr WallClock::TimePoint kStart{seconds(1'750'000'000)};
};

TEST_F(LocalNotificationsTest, ScheduledRemindersSurviveARestart) {
    // The later reminder is scheduled first, so the order checked below has to come from the fire
    // times.
    const int32_t first = Schedule("later", kStart + days(3));
    const int32_t second = Schedule("sooner", kStart + days(1));
    EXPECT_NE(first, second);
    // Closing and reopening the prefs makes the reminders pass through the disk. Five minutes
    // after the start neither of them is due.
    PlayerPrefs::Close();
    PlayerPrefs::Open(Temp().Path());
    StartGameAt(kStart + minutes(5));
    const auto pending = LocalNotifications::PendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.title, "sooner");
    EXPECT_EQ(pending[0].id, second);
    EXPECT_EQ(pending[1].notification.fireTime, kStart + days(3));
    EXPECT_TRUE(LocalNotifications::DueSinceLastStart().empty());
}

TEST_F(LocalNotificationsTest, RemindersDueWhileClosedComeToTheBannerAtTheNextStart) {
    Schedule("day one", kStart + days(1));
    Schedule("day two", kStart + days(2));
    Schedule("day seven", kStart + days(7));

    // On day three the reminders of days one and two have passed and that of day seven has not:
    // two due, one pending.
    StartGameAt(kStart + days(3));
    EXPECT_EQ(LocalNotifications::PendingNotifications().size(), 1u);
    const auto& due = LocalNotifications::DueSinceLastStart();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].notification.title, "day one");

    // Cancelling everything (as every start does) leaves the banner's list alone.
    LocalNotifications::CancelAllNotifications();
    ASSERT_TRUE(NotificationBanner::Current().has_value());
    EXPECT_EQ(NotificationBanner::Current()->title, "day one");
    NotificationBanner::Dismiss();
    EXPECT_EQ(NotificationBanner::Current()->text, "day two text");
    NotificationBanner::Dismiss();
    EXPECT_FALSE(NotificationBanner::Current().has_value());
    NotificationBanner::Dismiss();

    // Shown once: the next start has nothing new to tell.
    StartGameAt(kStart + days(10));
    // Day seven has passed by now as well, but that reminder was cancelled above, so it is not
    // reported either.
    EXPECT_TRUE(LocalNotifications::DueSinceLastStart().empty());
    EXPECT_FALSE(NotificationBanner::Current().has_value());
}

TEST_F(LocalNotificationsTest, RemindersDueWhilePlayingAreShownByTheDeviceNotTheBanner) {
    Schedule("soon", kStart + minutes(10));
    EXPECT_TRUE(LocalNotifications::DueSinceLastStart().empty());
    // The clock moves to minute 11 with no new start in between, so the reminder leaves the
    // pending list without joining those due since the last start.
    WallClock::Override(kStart + minutes(11));
    EXPECT_TRUE(LocalNotifications::PendingNotifications().empty());
    EXPECT_TRUE(LocalNotifications::DueSinceLastStart().empty());
}

TEST_F(LocalNotificationsTest, UnknownChannelSchedulesNothing) {
    // An unregistered channel gives -1 instead of an id, and nothing is stored.
    EXPECT_EQ(LocalNotifications::SendNotification(Notification{"lost", "", kStart + days(1)},
                                                   "nochannel"),
              -1);
    EXPECT_TRUE(LocalNotifications::PendingNotifications().empty());
}

TEST_F(LocalNotificationsTest, DamagedStoreStartsEmpty) {
    // Replaces the store with JSON cut off inside the channel list, so even the channel registered
    // by the fixture is gone.
    PlayerPrefs::SetString("LocalNotifications", "{\"nextId\": 3, \"channels\": [");
    EXPECT_TRUE(LocalNotifications::PendingNotifications().empty());
    EXPECT_TRUE(LocalNotifications::GetNotificationChannels().empty());
}

TEST_F(LocalNotificationsTest, ListingChangesNothing) {
    std::ostringstream empty;
    LocalNotifications::WritePendingList(empty);
    EXPECT_EQ(empty.str(), "No pending notifications.\n");

    Schedule("Come back", kStart + days(1));
    Schedule("Still here", kStart + days(4));
    // On day two the first reminder has passed and the second has not. The listing counts both and
    // marks the passed one with "(due)".
    StartGameAt(kStart + days(2));
    std::ostringstream listing;
    LocalNotifications::WritePendingList(listing);
    const std::string text = listing.str();
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(text.rfind("2 pending notifications", 0), 0u) << text;
    EXPECT_NE(text.find("(due)\tgamechannel\tCome back\tCome back text\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\tgamechannel\tStill here\t"), std::string::npos) << text;
    // The reminder that came due is still the banner's once the game starts.
    ASSERT_EQ(LocalNotifications::DueSinceLastStart().size(), 1u);
}

TEST_F(LocalNotificationsTest, CommandLineListsThePendingReminders) {
    // The command runs in a process of its own, which the override cannot reach, so the fire times
    // are built from the real clock.
    WallClock::Override(std::nullopt);
    const auto now = system_clock::now();
    Schedule("New levels unlocked", now + days(1));
    Schedule("Second wave", now + days(3));
    // Closed so that the reminders are on disk for the command, which reads the same data folder,
    // and opened again once it has finished.
    PlayerPrefs::Close();
    std::string output;
    const int status =
        testsupport::RunCommand(testsupport::ArtilleryExecutable().string() +
                                    " --list-notifications --data-dir " + Temp().Path().string(),
                                &output);
    PlayerPrefs::Open(Temp().Path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("2 pending notifications"), std::string::npos) << output;
    EXPECT_LT(output.find("New levels unlocked"), output.find("Second wave")) << output;
}

}  // namespace
