/*
 * Creates advertisements through the engine's SDK wrappers, attaches the caller's callbacks and
 * starts loading. The banner and the interstitial live in static slots that hold the latest one,
 * while rewarded ads are returned to the caller and never stored here. Showing goes through a
 * readiness check, so asking for an ad that is absent or still loading does nothing.
 */
#include "services/ads_service.h"

#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/rewarded_ad.h"
#include "services/ads_configuration.h"

namespace Assets::Scripts::Ads {
namespace {

using engine::AdKind;
using engine::MobileAds;

// Returns one of two references without copying, so `configured` must outlive the result. Callers
// evaluate that argument first, so passing an AdsConfiguration accessor loads the configuration
// even when test ads are chosen.
const std::string& UnitFor(AdKind kind, bool isTestAds, const std::string& configured) {
    return isTestAds ? MobileAds::TestAdUnit(kind) : configured;
}

}  // namespace

void AdsService::Initialize(Action callback) {
    MobileAds::Initialize(std::move(callback));
}

void AdsService::ShowBannerAd(bool isTestAds) {
    const std::string& unit =
        UnitFor(AdKind::Banner, isTestAds, AdsConfiguration::BANNER_AD_UNIT_ANDROID());
    _bannerAd =
        engine::BannerView::Create(unit, engine::AdSize::Banner(), engine::AdPosition::Bottom);
    _bannerAd->LoadAd(engine::AdRequest{});
}

void AdsService::HideBannerAd() {
    if (!_bannerAd) return;
    // The SDK may raise while hiding (a banner whose view is already gone);
    // hiding never takes the game down.
    try {
        _bannerAd->Hide();
    } catch (...) {
    }
}

void AdsService::Dispose() {
    if (_bannerAd) _bannerAd->Destroy();
    if (_interstitialAd) _interstitialAd->Destroy();
}

void AdsService::LoadAndShowInterstitialAd(bool isTestAds, Action onClose, Action onLoaded) {
    LoadInterstitialAd(isTestAds, true, std::move(onClose), std::move(onLoaded));
}

void AdsService::LoadInterstitialAd(bool isTestAds, bool showWhenLoaded, Action onClose,
                                    Action onLoaded) {
    // A loaded interstitial is used up before a new one is requested. Without showWhenLoaded it
    // simply stays ready for a later ShowInterstitialAd.
    if (IsInterstitialAdReady()) {
        if (showWhenLoaded) ShowInterstitialAd();
        return;
    }
    _interstitialAd = engine::InterstitialAd::Create(
        UnitFor(AdKind::Interstitial, isTestAds, AdsConfiguration::INTERSTITIEL_AD_UNIT_ANDROID()));
    // An earlier interstitial still loading shows the current one when it
    // arrives, if that one is ready by then.
    _interstitialAd->onLoaded = [onLoaded = std::move(onLoaded), showWhenLoaded] {
        // The caller's callback runs before the ad is shown.
        if (onLoaded) onLoaded();
        if (showWhenLoaded) ShowInterstitialAd();
    };
    _interstitialAd->onClosed = std::move(onClose);
    // Loading starts only after both callbacks are in place, so even an immediate result finds
    // them.
    _interstitialAd->LoadAd(engine::AdRequest{});
}

bool AdsService::IsInterstitialAdReady() {
    return _interstitialAd && _interstitialAd->IsLoaded();
}

void AdsService::ShowInterstitialAd() {
    if (IsInterstitialAdReady()) _interstitialAd->Show();
}

void AdsService::LoadAndShowRewardAd(const std::string& adUnitId, bool isTestAds, Action onClose,
                                     RewardAction onReward, Action onLoaded) {
    LoadRewardAd(adUnitId, isTestAds, true, std::move(onClose), std::move(onReward),
                 std::move(onLoaded));
}

// The caller names the unit here; `adUnitId` is ignored when test ads are chosen.
std::shared_ptr<engine::RewardedAd> AdsService::LoadRewardAd(const std::string& adUnitId,
                                                             bool isTestAds, bool showWhenLoaded,
                                                             Action onClose, RewardAction onReward,
                                                             Action onLoaded) {
    auto rewardedAd = engine::RewardedAd::Create(UnitFor(AdKind::Rewarded, isTestAds, adUnitId));
    // Weak: the ad owns this action.
    std::weak_ptr<engine::RewardedAd> weakAd = rewardedAd;
    rewardedAd->onLoaded = [weakAd, onLoaded = std::move(onLoaded), showWhenLoaded] {
        if (onLoaded) onLoaded();
        // If the ad is already gone, lock() gives null and ShowRewardAd does nothing.
        if (showWhenLoaded) ShowRewardAd(weakAd.lock());
    };
    rewardedAd->onClosed = std::move(onClose);
    // Wrapped only when there is an action to call, because calling an empty std::function throws.
    // The wrapper passes on the amount alone and drops the rest of the reward.
    if (onReward) {
        rewardedAd->onRewardEarned = [onReward = std::move(onReward)](
                                         const engine::Reward& reward) { onReward(reward.amount); };
    }
    rewardedAd->LoadAd(engine::AdRequest{});
    return rewardedAd;
}

// Callbacks are left unset, so the caller polls IsRewardAdReady and then calls ShowRewardAd with
// the returned ad.
std::shared_ptr<engine::RewardedAd> AdsService::LoadRewardAd(bool isTestAds) {
    auto rewardedAd = engine::RewardedAd::Create(
        UnitFor(AdKind::Rewarded, isTestAds, AdsConfiguration::REWARD_AD_UNIT_ANDROID()));
    rewardedAd->LoadAd(engine::AdRequest{});
    return rewardedAd;
}

void AdsService::ShowRewardAd(const std::shared_ptr<engine::RewardedAd>& rewardedAd) {
    if (IsRewardAdReady(rewardedAd)) rewardedAd->Show();
}

bool AdsService::IsRewardAdReady(const std::shared_ptr<engine::RewardedAd>& rewardedAd) {
    return rewardedAd && rewardedAd->IsLoaded();
}

}  // namespace Assets::Scripts::Ads
