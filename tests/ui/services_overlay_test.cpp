#include <fstream>

#include <gtest/gtest.h>

#include "platform/services/ads_stand_in.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/local_notifications.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/notification_banner.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/file_holder.h"
#include "ui/house_ad_presenter.h"
#include "ui/reminder_banner_view.h"
#include "ui/save_notice_view.h"

namespace {

using namespace engine;
using namespace std::chrono;

class ServicesOverlayTest : public uitest::ScreensTest {
protected:
    // Runs even after a failed ASSERT, which only leaves the test body. Without it a shifted clock
    // or a waiting banner would reach the next test in the same process.
    ~ServicesOverlayTest() override {
        WallClock::Override(std::nullopt);
        LocalNotifications::ResetSession();
        NotificationBanner::Reset();
    }
    // Finds inactive objects too, but dereferences the result unchecked, so the overlay prefab
    // must have been built first.
    HouseAdPresenter& Presenter() { return *Scene().FindObjectOfType<HouseAdPresenter>(true); }

    /// A folder where the store's file should be: nothing can be saved until
    /// the test puts it back (FixTheStore).
    void BreakTheStore() {
        // The store lets go of its file before the file is removed, and reopening makes it meet
        // the folder.
        PlayerPrefs::Close();
        // The name must be free before a directory can take it; remove simply returns false when
        // there is no file yet.
        std::filesystem::remove(Temp().Path() / "prefs.sqlite");
        std::filesystem::create_directory(Temp().Path() / "prefs.sqlite");
        PlayerPrefs::Open(Temp().Path());
    }
    void FixTheStore() {
        PlayerPrefs::Close();
        // Deletes a directory only while it is empty, so nothing may be put into the folder. The
        // store stays closed afterwards.
        std::filesystem::remove(Temp().Path() / "prefs.sqlite");
    }
};

TEST_F(ServicesOverlayTest, AnInterstitialCoversTheScreenUntilItsCloseButton) {
    Build({"Prefabs/UI/ServicesOverlay"});
    ASSERT_FALSE(Presenter().panel->ActiveSelf());
    auto ad = InterstitialAd::Create(MobileAds::TestAdUnit(AdKind::Interstitial));
    // The ad holds this callback itself, so capturing the shared pointer would make the ad own
    // itself and never be freed.
    ad->onLoaded = [weak = std::weak_ptr<InterstitialAd>(ad)] {
        if (auto loaded = weak.lock()) loaded->Show();
    };
    ad->LoadAd({});
    // Goes a tenth of a second past the load time, so that onLoaded has run and shown the ad
    // during the stepping.
    StepSeconds(AdsStandIn::Settings().loadSeconds + 0.1);
    ASSERT_TRUE(AdsStandIn::ShownAd());
    EXPECT_TRUE(Presenter().panel->ActiveSelf());
    EXPECT_TRUE(Presenter().testBadge->ActiveSelf());
    EXPECT_EQ(Presenter().headline->text, HouseAdPresenter::kInterstitialHeadline);

    // A presenter keeps the ad up: it does not close by itself.
    StepSeconds(AdsStandIn::Settings().autoCloseSeconds + 0.5);
    EXPECT_TRUE(AdsStandIn::ShownAd());
    // No frame is stepped after the click: the ad and the panel must both be gone by the time
    // Invoke returns.
    Presenter().closeButton->onClick.Invoke();
    EXPECT_FALSE(AdsStandIn::ShownAd());
    EXPECT_FALSE(Presenter().panel->ActiveSelf());
}

TEST_F(ServicesOverlayTest, RemindersDueSinceTheLastStartSlideInOneAtATime) {
    // A fixed start keeps the due times independent of the real clock. The reminders fall due one
    // and two days after it, and the clock then moves to day three, past both.
    constexpr WallClock::TimePoint start{seconds(1'750'000'000)};
    WallClock::Override(start);
    LocalNotifications::ResetSession();
    NotificationChannel channel;
    channel.id = "ridgefirechannel";
    LocalNotifications::RegisterNotificationChannel(channel);
    LocalNotifications::SendNotification({"First", "one", start + days(1)}, channel.id);
    LocalNotifications::SendNotification({"Second", "two", start + days(2)}, channel.id);
    WallClock::Override(start + days(3));
    // Resetting once the clock has moved acts as a new start of the game, with both reminders sent
    // in an earlier session.
    LocalNotifications::ResetSession();
    NotificationBanner::Reset();

    Build({"Prefabs/UI/ServicesOverlay"});
    auto& view = *Scene().FindObjectOfType<ReminderBannerView>(true);
    StepSeconds(0.5);
    EXPECT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.title->text, "First");
    EXPECT_NEAR(view.banner->anchorMin.y, 1.0f, 1e-5f);

    // The title has stayed at "First" although both reminders are due; only the dismissal lets the
    // second one in.
    view.dismissButton->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_EQ(view.title->text, "Second");
    // The second reminder is left alone, so its own show time must end it. The added second leaves
    // room for the slide out.
    StepSeconds(ReminderBannerView::kShowSeconds + 1.0);  // dismissed by itself
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    EXPECT_FALSE(NotificationBanner::Current().has_value());
}

TEST_F(ServicesOverlayTest, AStoreThatCannotSaveIsToldOnScreenOnce) {
    BreakTheStore();
    Build({"Prefabs/UI/ServicesOverlay"});
    auto& view = *Scene().FindObjectOfType<SaveNoticeView>(true);
    StepSeconds(0.5);
    ASSERT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.text->text, "Progress can't be saved: prefs.sqlite is a folder, not a file");
    EXPECT_NEAR(view.banner->anchorMin.y, view.shownAnchorY, 1e-5f);

    StepSeconds(SaveNoticeView::kShowSeconds + 1.0);  // goes by itself
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    PlayerPrefs::SetInt("Money", 5);  // still failing: not told again
    // Twice as long as the first notice was given to appear, so a repeated one would be visible by
    // now.
    StepSeconds(1.0);
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    FixTheStore();
}

TEST_F(ServicesOverlayTest, ANoticeStaysUpForItsTimeAcrossASceneSwitch) {
    BreakTheStore();
    Build({"Prefabs/UI/ServicesOverlay"});
    StepSeconds(1.0);  // told while the loading screen shows
    GameObject& loading = Scene().FindObjectOfType<SaveNoticeView>(true)->gameObject();
    Destroy(&loading);
    // Gives the destruction a frame to take effect, so that the search below finds the new view
    // and not the old one.
    StepFrames(1);

    // The level's own overlay wakes with the notice already up, in place.
    Instantiate(*Resources::Load<Prefab>("Prefabs/UI/ServicesOverlay"));
    StepFrames(1);
    auto& level = *Scene().FindObjectOfType<SaveNoticeView>(true);
    ASSERT_TRUE(level.banner->gameObject().ActiveSelf());
    EXPECT_EQ(level.text->text, "Progress can't be saved: prefs.sqlite is a folder, not a file");
    EXPECT_NEAR(level.banner->anchorMin.y, level.shownAnchorY, 1e-5f);
    // The notice was about 1 s old at the switch, so this stops roughly 0.5 s before its end. The
    // next step covers that half second, the slide out and 0.1 s to spare. A view that restarted
    // the timer would still show the banner then.
    StepSeconds(SaveNoticeView::kShowSeconds - 1.5);
    EXPECT_TRUE(level.banner->gameObject().ActiveSelf());
    StepSeconds(0.5 + SaveNoticeView::kSlideSeconds + 0.1);  // its time ends as it would have
    EXPECT_FALSE(level.banner->gameObject().ActiveSelf());
    FixTheStore();
}

TEST_F(ServicesOverlayTest, ProgressKeptAsideIsToldAndASaveProblemWaitsForThatNoticeToGo) {
    PlayerPrefs::Close();
    // These bytes are no SQLite database, so Open has to set the file aside and begin a fresh one.
    std::ofstream(Temp().Path() / "prefs.sqlite", std::ios::binary) << std::string(8192, 'x');
    PlayerPrefs::Open(Temp().Path());
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(Temp().Path())) {
        const std::string name = entry.path().filename().string();
        // The end of the new name isn't known beforehand, hence the search by prefix. A
        // write-ahead log set aside with the file shares that prefix and is skipped by its ending.
        if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal")) kept = name;
    }
    ASSERT_FALSE(kept.empty());
    // Taken after Open, so the hold falls on the fresh file and not on the damaged one.
    testsupport::FileHolder holder(Temp().Path() / "prefs.sqlite");
    Build({"Prefabs/UI/ServicesOverlay"});
    auto& view = *Scene().FindObjectOfType<SaveNoticeView>(true);
    PlayerPrefs::SetInt("Money", 40);  // the fresh file is held: a problem after 2 s
    StepSeconds(0.5);
    ASSERT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.text->text, "Saved progress couldn't be read and was kept aside as " + kept);

    // Now 3.5 s in: the hold has passed its two seconds and counts as a problem, yet the first
    // text must stay.
    StepSeconds(3.0);
    ASSERT_FALSE(PlayerPrefs::SaveProblem().empty());
    EXPECT_EQ(view.text->text, "Saved progress couldn't be read and was kept aside as " + kept)
        << "the first notice keeps its time";
    // Brings the total to kShowSeconds + kSlideSeconds + 0.2 s, by which time the waiting problem
    // must have replaced the first notice and stand fully in place.
    StepSeconds(SaveNoticeView::kShowSeconds - 3.5 + SaveNoticeView::kSlideSeconds + 0.2);
    ASSERT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.text->text, "Progress can't be saved: another program is using the save file");
    EXPECT_NEAR(view.banner->anchorMin.y, view.shownAnchorY, 1e-5f) << "slid in, not hidden";
    holder.Release();
    StepFrames(1);
    EXPECT_EQ(PlayerPrefs::PendingTransactions(), 0u);
}

TEST_F(ServicesOverlayTest, AFileHeldByAnotherProgramIsToldOnceItStaysHeldForTwoSeconds) {
    // Written and closed before the hold begins, so the file exists with a value that must still
    // be readable at the end.
    PlayerPrefs::SetInt("CurrentLevel", 3);
    PlayerPrefs::Close();
    testsupport::FileHolder holder(Temp().Path() / "prefs.sqlite");
    PlayerPrefs::Open(Temp().Path());
    Build({"Prefabs/UI/ServicesOverlay"});
    auto& view = *Scene().FindObjectOfType<SaveNoticeView>(true);
    PlayerPrefs::SetInt("Money", 40);  // waits: the file is held
    StepSeconds(1.5);                  // a short hold is no news
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    StepSeconds(1.0);  // the same frame in every run: the hold is timed in game seconds
    ASSERT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.text->text, "Progress can't be saved: another program is using the save file");
    // The write to "Money" is kept waiting rather than dropped, which is what lets it go through
    // after the release.
    EXPECT_EQ(PlayerPrefs::PendingTransactions(), 1u);

    holder.Release();
    StepFrames(1);
    EXPECT_EQ(PlayerPrefs::PendingTransactions(), 0u) << "saved once the other program lets go";
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3);
}

}  // namespace
