#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ads_stand_in.h"
#include "platform/services/banner_view.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/rewarded_ad.h"
#include "services/ads_configuration.h"
#include "services/ads_service.h"
#include "tests/support/engine_test.h"

namespace {

using Assets::Scripts::Ads::AdsConfiguration;
using Assets::Scripts::Ads::AdsService;
using engine::AdKind;
using engine::AdsStandIn;
using engine::MobileAds;

class AdsServiceTest : public testsupport::EngineTest {
protected:
    AdsServiceTest() {
        AdsStandIn::Reset();
        AdsConfiguration::Load(testsupport::SourceDir() / "content" / "ads.json");
    }
    ~AdsServiceTest() override { AdsStandIn::Reset(); }

    /// Past one load, short of the automatic close of a shown ad.
    void StepPastLoad() { StepSeconds(AdsStandIn::Settings().loadSeconds + 0.05); }
    void StepPastClose() { StepSeconds(AdsStandIn::Settings().autoCloseSeconds + 0.05); }

    std::string ShownUnit() {
        // With nothing on screen the result is an empty string, so a comparison with a unit id
        // fails instead of following a null pointer.
        const auto ad = AdsStandIn::ShownAd();
        return ad ? ad->UnitId() : "";
    }
};

TEST_F(AdsServiceTest, InitializeRunsItsCallbackOnceTheSdkIsReady) {
    int ready = 0;
    AdsService::Initialize([&] { ++ready; });
    // A second call with an empty callback must be harmless and must not run the first callback
    // again.
    AdsService::Initialize({});
    StepSeconds(0.5);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(MobileAds::IsInitialized());
}

TEST_F(AdsServiceTest, LevelEndInterstitialShowsOnceLoaded) {
    int loaded = 0;
    int closed = 0;
    // The flags are "use test ads" and "show once loaded"; the callbacks are closed first, then
    // loaded.
    AdsService::LoadInterstitialAd(
        false, true, [&] { ++closed; }, [&] { ++loaded; });
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
    StepPastLoad();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ShownUnit(), AdsConfiguration::INTERSTITIEL_AD_UNIT_ANDROID());
    // Pins the committed id itself: if ads.json changed, the comparison above would still hold and
    // only this one would fail.
    EXPECT_EQ(ShownUnit(), "ca-app-pub-5318262045197263/3921840577");
    StepPastClose();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
    // Showing uses the ad up, so none is ready until another has loaded.
    EXPECT_FALSE(AdsService::IsInterstitialAdReady());
}

TEST_F(AdsServiceTest, RequestWhileOneIsLoadedShowsThatOneAndLoadsNothing) {
    int firstClosed = 0;
    int secondLoaded = 0;
    int secondClosed = 0;
    AdsService::LoadInterstitialAd(false, false, [&] { ++firstClosed; }, {});
    StepPastLoad();
    EXPECT_TRUE(AdsService::IsInterstitialAdReady());
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);

    // The loaded ad keeps the callbacks of the request that loaded it, so its closing counts in
    // firstClosed and both callbacks given here go unused.
    AdsService::LoadAndShowInterstitialAd(
        false, [&] { ++secondClosed; }, [&] { ++secondLoaded; });
    EXPECT_NE(AdsStandIn::ShownAd(), nullptr);  // at once, no new load
    StepPastClose();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondLoaded, 0);
    EXPECT_EQ(secondClosed, 0);
}

TEST_F(AdsServiceTest, RequestWhileOneIsLoadingReplacesIt) {
    int firstLoaded = 0;
    int secondClosed = 0;
    AdsService::LoadInterstitialAd(false, true, {}, [&] { ++firstLoaded; });
    // With a load delay L, the first ad is due at L and the second at 0.2 + L. The next step ends
    // at 0.2 + L - 0.15 = L + 0.05, between the two, and the last 0.25 reaches L + 0.3, past the
    // second.
    StepSeconds(0.2);
    AdsService::LoadInterstitialAd(false, true, [&] { ++secondClosed; }, {});

    // The first arrives, but the one to show is the second, still loading.
    StepSeconds(AdsStandIn::Settings().loadSeconds - 0.15);
    EXPECT_EQ(firstLoaded, 1);
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
    StepSeconds(0.25);
    ASSERT_NE(AdsStandIn::ShownAd(), nullptr);
    StepPastClose();
    EXPECT_EQ(secondClosed, 1);
}

TEST_F(AdsServiceTest, FailedLoadsAreIgnoredAndTheNextRequestStartsAfresh) {
    engine::AdsStandInSettings settings;
    // A share of 1.0 makes the failure certain, so the test does not depend on a random draw.
    settings.failureShare = 1.0;
    AdsStandIn::Configure(settings);
    int loaded = 0;
    AdsService::LoadInterstitialAd(false, true, {}, [&] { ++loaded; });
    StepPastLoad();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
    EXPECT_EQ(AdsStandIn::PendingEventCount(), 0u);  // no retry

    // Default settings let loads succeed again. Both requests count into the same variable, so a
    // total of 1 means that only the second one arrived.
    AdsStandIn::Configure(engine::AdsStandInSettings{});
    AdsService::LoadInterstitialAd(false, true, {}, [&] { ++loaded; });
    StepPastLoad();
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(AdsStandIn::ShownAd(), nullptr);
}

TEST_F(AdsServiceTest, TestAdsUseTheSdkTestUnitOfEachKind) {
    AdsService::ShowBannerAd(true);
    AdsService::LoadInterstitialAd(true, true, {}, {});
    const auto rewarded = AdsService::LoadRewardAd(true);
    // The test flag wins over the unit passed in: "ca-app-pub-1/2" is replaced by the test unit.
    const auto rewardedWithCallbacks =
        AdsService::LoadRewardAd("ca-app-pub-1/2", true, false, {}, {}, {});
    // The four requests load side by side, so one step is enough. Only the banner and the
    // interstitial need it, as a rewarded ad knows its unit from the moment it is returned.
    StepPastLoad();
    ASSERT_EQ(AdsStandIn::ShownBanners().size(), 1u);
    EXPECT_EQ(AdsStandIn::ShownBanners()[0]->UnitId(), MobileAds::TestAdUnit(AdKind::Banner));
    EXPECT_EQ(ShownUnit(), MobileAds::TestAdUnit(AdKind::Interstitial));
    EXPECT_EQ(rewarded->UnitId(), MobileAds::TestAdUnit(AdKind::Rewarded));
    EXPECT_EQ(rewardedWithCallbacks->UnitId(), MobileAds::TestAdUnit(AdKind::Rewarded));
    EXPECT_NE(MobileAds::TestAdUnit(AdKind::Banner), MobileAds::TestAdUnit(AdKind::Rewarded));

    EXPECT_EQ(AdsService::LoadRewardAd(false)->UnitId(),
              AdsConfiguration::REWARD_AD_UNIT_ANDROID());
}

TEST_F(AdsServiceTest, BannerAtTheBottomHiddenAndDisposed) {
    AdsService::HideBannerAd();  // no banner yet: nothing happens
    AdsService::ShowBannerAd(false);
    StepPastLoad();
    ASSERT_EQ(AdsStandIn::ShownBanners().size(), 1u);
    // Keeping the pointer lets the banner be asked after Dispose whether it was destroyed.
    const auto banner = AdsStandIn::ShownBanners()[0];
    EXPECT_EQ(banner->UnitId(), AdsConfiguration::BANNER_AD_UNIT_ANDROID());
    EXPECT_EQ(banner->Position(), engine::AdPosition::Bottom);
    EXPECT_EQ(banner->Size(), engine::AdSize::Banner());
    AdsService::HideBannerAd();
    EXPECT_TRUE(AdsStandIn::ShownBanners().empty());

    // Gives Dispose a loaded but unshown interstitial to drop along with the hidden banner.
    AdsService::LoadInterstitialAd(false, false, {}, {});
    StepPastLoad();
    AdsService::Dispose();
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_FALSE(AdsService::IsInterstitialAdReady());
}

TEST_F(AdsServiceTest, RewardedAdPaysItsAmountThenCloses) {
    std::vector<std::string> events;
    // The amount is cut to an int to keep the event text short: 10.0 gives "reward 10", where
    // to_string on the double would give "reward 10.000000".
    const auto ad = AdsService::LoadRewardAd(
        AdsConfiguration::REWARD_AD_UNIT_ANDROID(), false, true,
        [&] { events.push_back("closed"); },
        [&](double amount) { events.push_back("reward " + std::to_string(int(amount))); },
        [&] { events.push_back("loaded"); });
    EXPECT_FALSE(AdsService::IsRewardAdReady(ad));
    StepPastLoad();
    EXPECT_EQ(AdsStandIn::ShownAd(), ad);
    StepPastClose();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "reward 10", "closed"}));
}

TEST_F(AdsServiceTest, RewardedAdWithoutCallbacksIsShownOnRequest) {
    // A null ad counts as not ready, and showing it does nothing.
    EXPECT_FALSE(AdsService::IsRewardAdReady(nullptr));
    AdsService::ShowRewardAd(nullptr);

    const auto ad = AdsService::LoadRewardAd(false);
    StepPastLoad();
    EXPECT_TRUE(AdsService::IsRewardAdReady(ad));
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
    AdsService::ShowRewardAd(ad);
    EXPECT_EQ(AdsStandIn::ShownAd(), ad);
}

TEST_F(AdsServiceTest, LoadAndShowRewardAdShowsWhenLoaded) {
    int rewards = 0;
    // The empty callbacks on either side of the reward one must be tolerated while the ad loads
    // and closes.
    AdsService::LoadAndShowRewardAd(AdsConfiguration::REWARD_AD_UNIT_ANDROID(), false, {},
                                    [&](double) { ++rewards; }, {});
    StepPastLoad();
    EXPECT_NE(AdsStandIn::ShownAd(), nullptr);
    StepPastClose();
    EXPECT_EQ(rewards, 1);
}

}  // namespace
