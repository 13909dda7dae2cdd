#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ad_presenter.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/rewarded_ad.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Well formed but not a test unit, so the configured share of failures applies to it.
constexpr const char* kUnit = "ca-app-pub-1111111111111111/2222222222";

class AdsStandInTest : public testsupport::EngineTest {
protected:
    AdsStandInTest() { AdsStandIn::Reset(); }
    ~AdsStandInTest() override { AdsStandIn::Reset(); }

    /// Records the events of a full-screen ad in order.
    static void Record(FullScreenAd& ad, std::vector<std::string>& events) {
        // The handlers hold a reference to the vector, which must therefore stay alive for as long
        // as the ad can deliver events.
        ad.onLoaded = [&] { events.push_back("loaded"); };
        ad.onFailedToLoad = [&](const AdError& e) {
            events.push_back("failed to load " + std::to_string(e.code));
        };
        ad.onFailedToShow = [&](const AdError& e) {
            events.push_back("failed to show " + std::to_string(e.code));
        };
        ad.onOpening = [&] { events.push_back("opening"); };
        ad.onClosed = [&] { events.push_back("closed"); };
    }
};

// Keeps the addresses of the ads it is told about, without owning them, so a test can count calls
// and compare identity. It closes nothing itself, so an ad it is given stays up until CloseShownAd
// is called.
class RecordingPresenter : public IAdPresenter {
public:
    void OnFullScreenAdShown(const FullScreenAd& ad) override { shown.push_back(&ad); }
    void OnFullScreenAdClosed(const FullScreenAd& ad) override { closed.push_back(&ad); }
    std::vector<const FullScreenAd*> shown;
    std::vector<const FullScreenAd*> closed;
};

TEST_F(AdsStandInTest, InitialisationCompletesOnALaterFrame) {
    int completions = 0;
    MobileAds::Initialize([&] { ++completions; });
    EXPECT_FALSE(MobileAds::IsInitialized());
    StepSeconds(AdsStandIn::Settings().initializeSeconds + 0.05);
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_EQ(completions, 1);
    MobileAds::Initialize({});  // an empty completion is fine
    StepSeconds(0.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(AdsStandInTest, LoadCompletesAfterTheConfiguredDelay) {
    AdsStandInSettings settings;
    settings.loadSeconds = 0.75;
    AdsStandIn::Configure(settings);
    std::vector<std::string> events;
    auto ad = InterstitialAd::Create(kUnit);
    Record(*ad, events);
    ad->LoadAd(AdRequest{});
    EXPECT_TRUE(ad->IsLoading());
    // 0.7 s stays short of the 0.75 s delay; the further 0.1 s makes 0.8 s and passes it.
    StepSeconds(0.7);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(events.empty());
    StepSeconds(0.1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdsStandInTest, ConfiguredShareOfLoadsFailsButTestUnitsAlwaysFill) {
    AdsStandInSettings settings;
    settings.failureShare = 0.5;
    // A fixed seed keeps the number of failures from varying between runs.
    settings.seed = 7;
    AdsStandIn::Configure(settings);
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    int failures = 0;
    for (int i = 0; i < 200; ++i) {
        ads.push_back(InterstitialAd::Create(kUnit));
        ads.back()->onFailedToLoad = [&](const AdError& error) {
            EXPECT_EQ(error.code, AdError::kNoFill);
            ++failures;
        };
        ads.back()->LoadAd(AdRequest{});
    }
    auto test = RewardedAd::Create(MobileAds::TestAdUnit(AdKind::Rewarded));
    EXPECT_TRUE(test->IsTestAd());
    // The 200 loads were requested at a share of 0.5, and the upper bound below holds only if
    // their outcome does not follow this change. The test unit is requested at 1.0 and must fill
    // all the same.
    settings.failureShare = 1.0;
    AdsStandIn::Configure(settings);
    test->LoadAd(AdRequest{});
    StepSeconds(1.0);
    // About 100 of 200 loads should fail, with a standard deviation of about 7, so both bounds lie
    // more than five deviations away.
    EXPECT_GT(failures, 60);
    EXPECT_LT(failures, 140);
    EXPECT_TRUE(test->IsLoaded());
}

TEST_F(AdsStandInTest, MalformedUnitFailsToLoad) {
    // In turn: nothing at all, no slash, nothing before the slash, two slashes, and a space
    // inside.
    for (const char* unit : {"", "ca-app-pub-1111111111111111", "/2222", "a/b/c", "a b/c"}) {
        EXPECT_FALSE(MobileAds::IsValidAdUnitId(unit)) << unit;
        std::vector<std::string> events;
        auto ad = InterstitialAd::Create(unit);
        Record(*ad, events);
        ad->LoadAd(AdRequest{});
        StepSeconds(0.6);
        // A bad unit is not refused when the ad is created; it surfaces as a failed load with code
        // 1.
        EXPECT_EQ(events, std::vector<std::string>{"failed to load 1"}) << unit;
    }
    EXPECT_TRUE(MobileAds::IsValidAdUnitId(kUnit));
}

TEST_F(AdsStandInTest, ShownAdClosesByItselfWithoutAPresenterAndIsUsedUp) {
    std::vector<std::string> events;
    auto ad = InterstitialAd::Create(kUnit);
    Record(*ad, events);
    // Nothing is loaded yet, so this reports code 4, and the ad can still be loaded afterwards.
    ad->Show();
    ad->LoadAd(AdRequest{});
    StepSeconds(0.6);
    ad->Show();
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_EQ(AdsStandIn::ShownAd(), ad);

    auto other = InterstitialAd::Create(kUnit);
    std::vector<std::string> otherEvents;
    Record(*other, otherEvents);
    other->LoadAd(AdRequest{});
    StepSeconds(0.6);
    // Only one full-screen ad fits on screen. The second gets code 5 but is not used up, so it
    // remains loaded.
    other->Show();
    EXPECT_EQ(otherEvents, (std::vector<std::string>{"loaded", "failed to show 5"}));
    EXPECT_TRUE(other->IsLoaded());

    // The first ad has already been on screen for 0.6 s while the other one loaded, so this step
    // carries it past its closing time.
    StepSeconds(AdsStandIn::Settings().autoCloseSeconds);
    EXPECT_EQ(events,
              (std::vector<std::string>{"failed to show 4", "loaded", "opening", "closed"}));
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
    EXPECT_FALSE(ad->IsLoaded());
    // Having been shown, the ad answers like one that was never loaded.
    ad->Show();
    EXPECT_EQ(events.back(), "failed to show 4");
}

TEST_F(AdsStandInTest, PresenterKeepsTheAdUntilItsCloseButton) {
    RecordingPresenter presenter;
    AdsStandIn::SetPresenter(&presenter);
    std::vector<std::string> events;
    auto ad = InterstitialAd::Create(kUnit);
    Record(*ad, events);
    ad->LoadAd(AdRequest{});
    StepSeconds(0.6);
    ad->Show();
    // A full second past the automatic close proves that the timer does not end an ad while a
    // presenter is set.
    StepSeconds(AdsStandIn::Settings().autoCloseSeconds + 1.0);
    EXPECT_TRUE(ad->IsShowing());
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0], ad.get());

    AdsStandIn::CloseShownAd();
    EXPECT_EQ(presenter.closed.size(), 1u);
    EXPECT_EQ(events.back(), "closed");
    AdsStandIn::CloseShownAd();  // nothing on screen: nothing happens
    EXPECT_EQ(presenter.closed.size(), 1u);

    // The presenter leaving while an ad shows hands it back to the timer.
    auto next = InterstitialAd::Create(kUnit);
    next->LoadAd(AdRequest{});
    StepSeconds(0.6);
    next->Show();
    AdsStandIn::SetPresenter(nullptr);
    StepSeconds(AdsStandIn::Settings().autoCloseSeconds + 0.1);
    EXPECT_FALSE(next->IsShowing());
}

TEST_F(AdsStandInTest, RewardIsEarnedBeforeTheAdCloses) {
    AdsStandInSettings settings;
    // A fraction reveals rounding on the way, and 2.5 is exact in binary, so it can be compared
    // with EXPECT_EQ.
    settings.rewardAmount = 2.5;
    AdsStandIn::Configure(settings);
    std::vector<std::string> events;
    auto ad = RewardedAd::Create(kUnit);
    Record(*ad, events);
    double amount = 0.0;
    // Record works on the base class and does not hook rewards, so this handler writes to the same
    // vector to show where the reward falls in the order.
    ad->onRewardEarned = [&](const Reward& reward) {
        amount = reward.amount;
        events.push_back("reward");
    };
    ad->LoadAd(AdRequest{});
    StepSeconds(0.6);
    ad->Show();
    StepSeconds(settings.autoCloseSeconds + 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_EQ(amount, 2.5);
}

TEST_F(AdsStandInTest, BannersShowOnceLoadedUntilHiddenOrDestroyed) {
    auto banner = BannerView::Create(kUnit, AdSize::Banner(), AdPosition::Bottom);
    EXPECT_EQ(banner->Size(), (AdSize{320, 50}));
    banner->LoadAd(AdRequest{});
    EXPECT_TRUE(AdsStandIn::ShownBanners().empty());
    StepSeconds(0.6);
    ASSERT_EQ(AdsStandIn::ShownBanners().size(), 1u);
    EXPECT_EQ(AdsStandIn::ShownBanners()[0]->Position(), AdPosition::Bottom);
    // Hiding keeps the loaded content, so Show brings the banner back at once without another
    // load.
    banner->Hide();
    EXPECT_TRUE(AdsStandIn::ShownBanners().empty());
    banner->Show();
    EXPECT_EQ(AdsStandIn::ShownBanners().size(), 1u);
    banner->Destroy();
    EXPECT_TRUE(AdsStandIn::ShownBanners().empty());
    // Destroying is final: a later load request leaves the banner unloaded.
    banner->LoadAd(AdRequest{});
    StepSeconds(0.6);
    EXPECT_FALSE(banner->IsLoaded());
}

TEST_F(AdsStandInTest, DestroyingAnAdDropsItsEventsAndTakesItOffScreen) {
    std::vector<std::string> events;
    auto loading = InterstitialAd::Create(kUnit);
    Record(*loading, events);
    loading->LoadAd(AdRequest{});
    // The load is still pending here, and destroying the ad must keep its result from reaching the
    // handlers.
    loading->Destroy();
    StepSeconds(0.6);
    EXPECT_TRUE(events.empty());

    auto shown = InterstitialAd::Create(kUnit);
    shown->LoadAd(AdRequest{});
    StepSeconds(0.6);
    shown->Show();
    // Leaving the screen takes effect within the call, with no step in between.
    shown->Destroy();
    EXPECT_EQ(AdsStandIn::ShownAd(), nullptr);
}

TEST_F(AdsStandInTest, LoadsFinishEvenWhenTheCallerDroppedTheAd) {
    int loaded = 0;
    {
        // This is the caller's only pointer and it goes away before the delay has passed, so the
        // pending load has to keep the ad alive until its event is delivered.
        auto ad = InterstitialAd::Create(kUnit);
        ad->onLoaded = [&] { ++loaded; };
        ad->LoadAd(AdRequest{});
    }
    StepSeconds(0.6);
    EXPECT_EQ(loaded, 1);
}

// The game quits with an advertisement on screen: the next engine (a test's,
// a restarted game's) takes over delivering events, nothing of the old one is touched.
TEST(AdsStandInShutdownTest, AnEngineShutDownWithAnAdShownLeavesTheNextOneWorking) {
    AdsStandIn::Reset();
    auto makeEngine = [](const testsupport::TempDir& temp) {
        EngineOptions options;
        options.headless = true;
        options.contentDir = testsupport::ContentDir();
        options.dataDir = temp.Path();
        return std::make_unique<engine::Engine>(std::move(options));
    };
    const testsupport::TempDir temp;
    // Declared outside the first engine's scope so that the ad outlives that engine while still on
    // screen.
    auto ad = InterstitialAd::Create(MobileAds::TestAdUnit(AdKind::Interstitial));
    {
        auto first = makeEngine(temp);
        ad->LoadAd(AdRequest{});
        first->StepSeconds(AdsStandIn::Settings().loadSeconds + 0.1);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        first->StepFrames(2);
    }
    std::vector<std::string> events;
    auto next = InterstitialAd::Create(MobileAds::TestAdUnit(AdKind::Interstitial));
    next->onLoaded = [&] { events.push_back("loaded"); };
    auto second = makeEngine(temp);
    next->LoadAd(AdRequest{});
    second->StepSeconds(AdsStandIn::Settings().loadSeconds + 0.1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    // Destroyed by hand so that the final reset runs with no engine alive.
    second.reset();
    AdsStandIn::Reset();
}

}  // namespace
