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
#include "ui/house_ad_presenter.h"
#include "platform/prefs/player_prefs.h"
#include "ui/reminder_banner_view.h"
#include "ui/save_notice_view.h"

namespace {

using namespace engine;
using namespace std::chrono;

class ServicesOverlayTest : public uitest::ScreensTest {
protected:
    ~ServicesOverlayTest() override {
        WallClock::Override(std::nullopt);
        LocalNotifications::ResetSession();
        NotificationBanner::Reset();
    }
    HouseAdPresenter& Presenter() { return *Scene().FindObjectOfType<HouseAdPresenter>(true); }
};

TEST_F(ServicesOverlayTest, AnInterstitialCoversTheScreenUntilItsCloseButton) {
    Build({"Prefabs/UI/ServicesOverlay"});
    ASSERT_FALSE(Presenter().panel->ActiveSelf());
    auto ad = InterstitialAd::Create(MobileAds::TestAdUnit(AdKind::Interstitial));
    ad->onLoaded = [weak = std::weak_ptr<InterstitialAd>(ad)] {
        if (auto loaded = weak.lock()) loaded->Show();
    };
    ad->LoadAd({});
    StepSeconds(AdsStandIn::Settings().loadSeconds + 0.1);
    ASSERT_TRUE(AdsStandIn::ShownAd());
    EXPECT_TRUE(Presenter().panel->ActiveSelf());
    EXPECT_TRUE(Presenter().testBadge->ActiveSelf());
    EXPECT_EQ(Presenter().headline->text, HouseAdPresenter::kInterstitialHeadline);

    // A presenter keeps the ad up: it does not close by itself.
    StepSeconds(AdsStandIn::Settings().autoCloseSeconds + 0.5);
    EXPECT_TRUE(AdsStandIn::ShownAd());
    Presenter().closeButton->onClick.Invoke();
    EXPECT_FALSE(AdsStandIn::ShownAd());
    EXPECT_FALSE(Presenter().panel->ActiveSelf());
}

TEST_F(ServicesOverlayTest, RemindersDueSinceTheLastStartSlideInOneAtATime) {
    constexpr WallClock::TimePoint start{seconds(1'750'000'000)};
    WallClock::Override(start);
    LocalNotifications::ResetSession();
    NotificationChannel channel;
    channel.id = "ridgefirechannel";
    LocalNotifications::RegisterNotificationChannel(channel);
    LocalNotifications::SendNotification({"First", "one", start + days(1)}, channel.id);
    LocalNotifications::SendNotification({"Second", "two", start + days(2)}, channel.id);
    WallClock::Override(start + days(3));
    LocalNotifications::ResetSession();
    NotificationBanner::Reset();

    Build({"Prefabs/UI/ServicesOverlay"});
    auto& view = *Scene().FindObjectOfType<ReminderBannerView>(true);
    StepSeconds(0.5);
    EXPECT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.title->text, "First");
    EXPECT_NEAR(view.banner->anchorMin.y, 1.0f, 1e-5f);

    view.dismissButton->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_EQ(view.title->text, "Second");
    StepSeconds(ReminderBannerView::kShowSeconds + 1.0);  // dismissed by itself
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    EXPECT_FALSE(NotificationBanner::Current().has_value());
}

TEST_F(ServicesOverlayTest, AStoreThatCannotSaveIsToldOnScreenOnce) {
    PlayerPrefs::Close();
    std::filesystem::remove(Temp().Path() / "prefs.sqlite");
    std::filesystem::create_directory(Temp().Path() / "prefs.sqlite");
    PlayerPrefs::Open(Temp().Path());
    Build({"Prefabs/UI/ServicesOverlay"});
    auto& view = *Scene().FindObjectOfType<SaveNoticeView>(true);
    StepSeconds(0.5);
    ASSERT_TRUE(view.banner->gameObject().ActiveSelf());
    EXPECT_EQ(view.text->text, "Progress can't be saved: prefs.sqlite is a folder, not a file");
    EXPECT_NEAR(view.banner->anchorMin.y, 1.0f, 1e-5f);

    StepSeconds(SaveNoticeView::kShowSeconds + 1.0);  // goes by itself
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    PlayerPrefs::SetInt("Money", 5);  // still failing: not told again
    StepSeconds(1.0);
    EXPECT_FALSE(view.banner->gameObject().ActiveSelf());
    PlayerPrefs::Close();
    std::filesystem::remove(Temp().Path() / "prefs.sqlite");
}

}  // namespace
