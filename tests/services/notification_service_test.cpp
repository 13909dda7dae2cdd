/*
 * Checks which channel and reminders NotificationService leaves behind, by starting the game at
 * chosen moments and reading the result back through LocalNotifications. Each test begins with a
 * start at kFirstStart on an overridden clock, so fire times can be compared exactly. A later
 * start within a test goes through StartGameAt, which begins a new session but leaves the
 * scheduled series in place for the next Initialize to replace or report as due. The clock,
 * session and product name outlive a fixture, so its destructor puts them back.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_notifications.h"
#include "platform/services/wall_clock.h"
#include "services/notification_service.h"
#include "tests/support/engine_test.h"

namespace {

using namespace std::chrono;
using Assets::Scripts::Notifications::NotificationService;
using Assets::Scripts::Notifications::NotificationStrategy;
using Assets::Scripts::Notifications::NotificationStrategyTypes;
using engine::LocalNotifications;
using engine::WallClock;

/// A start of the game at a given moment: a fresh process, the clock set.
class NotificationServiceTest : public testsupport::EngineTest {
protected:
    NotificationServiceTest() { StartGameAt(kFirstStart); }
    ~NotificationServiceTest() override {
        WallClock::Override(std::nullopt);
        LocalNotifications::ResetSession();
        // One test changes this static name; left changed, it could give later tests another
        // channel id than "ridgefirechannel".
        engine::Application::SetProductName("Ridgefire");
    }

    static void StartGameAt(WallClock::TimePoint now) {
        WallClock::Override(now);
        LocalNotifications::ResetSession();
    }

    static constexpr WallClock::TimePoint kFirstStart{seconds(1'750'000'000)};
};

TEST_F(NotificationServiceTest, FirstStartRegistersTheChannelAndFiveReminders) {
    NotificationService::Initialize();
    const auto channels = LocalNotifications::GetNotificationChannels();
    ASSERT_EQ(channels.size(), 1u);
    const engine::NotificationChannel& channel = channels[0];
    EXPECT_EQ(channel.id, "ridgefirechannel");
    EXPECT_EQ(channel.name, "RidgefireChannel");
    EXPECT_EQ(channel.description, "Ridgefire notifications");
    EXPECT_EQ(channel.importance, engine::Importance::Default);
    // Pins the number as well as the name, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(channel.importance), 3);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(static_cast<int>(channel.lockScreenVisibility), 0);

    const auto pending = LocalNotifications::PendingNotifications();
    // Must stop the test on a mismatch: the loop below indexes `days` by the number of pending
    // entries, and a sixth would read past its end.
    ASSERT_EQ(pending.size(), 5u);
    // Hides std::chrono::days within this test, which is why the fire time below spells the type
    // out in full.
    const int days[] = {1, 3, 7, 14, 30};
    for (size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i].channelId, "ridgefirechannel");
        EXPECT_EQ(pending[i].notification.title, "New levels unlocked");
        EXPECT_EQ(pending[i].notification.text, "We need you to destroy the enemy base !");
        EXPECT_EQ(pending[i].notification.fireTime, kFirstStart + std::chrono::days(days[i]));
    }
}

TEST_F(NotificationServiceTest, ALoadingScreenSavesTheWholeSeriesInOneCommit) {
    int commits = 0;
    engine::PlayerPrefs::SetCommitObserver([&] { ++commits; });
    NotificationService::Initialize();  // the channel registered too
    EXPECT_EQ(commits, 1);
    StartGameAt(kFirstStart + days(2));  // the first reminder came due meanwhile
    NotificationService::Initialize();
    // Dropping the old series, noting the due reminder and scheduling five new ones add a single
    // commit: 1 + 1 = 2.
    EXPECT_EQ(commits, 2);
    // The observer holds a reference to the local `commits`, so it has to be removed before the
    // test returns.
    engine::PlayerPrefs::SetCommitObserver({});
    EXPECT_EQ(LocalNotifications::PendingNotifications().size(), 5u);
    // At day 2 only the 1-day reminder has passed; the next one was set for day 3.
    EXPECT_EQ(LocalNotifications::DueSinceLastStart().size(), 1u);
}

TEST_F(NotificationServiceTest, EveryStartReplacesTheSeries) {
    NotificationService::Initialize();
    const WallClock::TimePoint secondStart = kFirstStart + hours(1);
    StartGameAt(secondStart);
    NotificationService::Initialize();
    const auto pending = LocalNotifications::PendingNotifications();
    // No reminder comes due within the hour, so five entries instead of ten show that the first
    // series was cancelled.
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[0].notification.fireTime, secondStart + std::chrono::days(1));
    EXPECT_EQ(pending[4].notification.fireTime, secondStart + std::chrono::days(30));
    EXPECT_EQ(LocalNotifications::GetNotificationChannels().size(), 1u);
}

TEST_F(NotificationServiceTest, StrategiesThatKeepWhatIsPendingAddUp) {
    NotificationStrategy strategy;
    strategy.Type = NotificationStrategyTypes::SHORT;
    strategy.CancelExisting = false;
    strategy.Title = "Back to the front";
    NotificationService::CreateFromStrategy(strategy);
    NotificationService::CreateFromStrategy(strategy);
    const auto pending = LocalNotifications::PendingNotifications();
    // SHORT schedules three, and the second call keeps the first three: 3 + 3 = 6.
    EXPECT_EQ(pending.size(), 6u);

    strategy.Type = NotificationStrategyTypes::LONG;
    strategy.CancelExisting = true;
    NotificationService::CreateFromStrategy(strategy);
    const auto longSeries = LocalNotifications::PendingNotifications();
    // The six short reminders are cancelled first; had they been kept, there would be nine.
    ASSERT_EQ(longSeries.size(), 3u);
    EXPECT_EQ(longSeries[0].notification.fireTime, kFirstStart + std::chrono::days(3));
    EXPECT_EQ(longSeries[2].notification.fireTime, kFirstStart + std::chrono::days(30));
}

TEST_F(NotificationServiceTest, UnknownStrategyTypeOnlyCancels) {
    NotificationService::Initialize();
    NotificationStrategy strategy;
    // The cast makes a type that has no series. Cancelling does not depend on the type, so the
    // five reminders still go, while the channel stays.
    strategy.Type = static_cast<NotificationStrategyTypes>(3);
    strategy.CancelExisting = true;
    NotificationService::CreateFromStrategy(strategy);
    EXPECT_TRUE(LocalNotifications::PendingNotifications().empty());
    EXPECT_EQ(LocalNotifications::GetNotificationChannels().size(), 1u);
}

TEST_F(NotificationServiceTest, ChannelIdIsTheProductNameInLowerCase) {
    engine::Application::SetProductName("RidgeFire Tactics");
    const auto channel = NotificationService::GetAndroidChannel();
    // Only the id is put in lower case, and its space is kept; the name and description keep the
    // capitals.
    EXPECT_EQ(channel.id, "ridgefire tacticschannel");
    EXPECT_EQ(channel.name, "RidgeFire TacticsChannel");
    EXPECT_EQ(channel.description, "RidgeFire Tactics notifications");
    // Called without Initialize, so the channel id has to come from the product name set above.
    NotificationService::CreateNotification("t", "x", kFirstStart + hours(2));
    EXPECT_EQ(LocalNotifications::PendingNotifications().at(0).channelId,
              "ridgefire tacticschannel");
}

TEST_F(NotificationServiceTest, ChannelAlreadyRegisteredIsLeftAsItIs) {
    engine::NotificationChannel edited = NotificationService::GetAndroidChannel();
    // The id is left alone, so Initialize meets a channel it already knows. Comparing the whole
    // struct at the end shows that no field was overwritten.
    edited.name = "Renamed by the player";
    edited.importance = engine::Importance::Low;
    LocalNotifications::RegisterNotificationChannel(edited);
    NotificationService::Initialize();
    const auto channels = LocalNotifications::GetNotificationChannels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0], edited);
}

}  // namespace
