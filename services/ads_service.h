#pragma once
// The game's one contact with the advertising SDK: a banner at the bottom of
// the screen, interstitials and rewarded advertisements. Every operation is
// static; every callback may be empty. Load failures are ignored (no retry, no
// callback); an ad is shown only once the SDK reports it loaded.
//
// `isTestAds` selects the SDK's test unit of the matching kind instead of the
// configured one. The game passes false; the level end asks for
// LoadInterstitialAd(false, true, {}, {}).

#include <functional>
#include <memory>
#include <string>

namespace engine {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace engine

namespace Assets::Scripts::Ads {

using Action = std::function<void()>;
/// Receives the reward's amount.
using RewardAction = std::function<void(double)>;

class AdsService {
public:
    AdsService() = delete;

    /// Starts the SDK; `callback` runs when it reports initialisation complete.
    static void Initialize(Action callback);

    // [SECTION] Banner
    /// Creates and loads a banner at the bottom of the screen (one made before
    /// is replaced, not destroyed).
    static void ShowBannerAd(bool isTestAds);
    static void HideBannerAd();
    /// Destroys the current banner and interstitial.
    static void Dispose();

    // [SECTION] Interstitial
    static void LoadAndShowInterstitialAd(bool isTestAds, Action onClose, Action onLoaded);
    /// Shows the interstitial already loaded (if `showWhenLoaded`; the callbacks
    /// are then never called), or replaces it with a new one and loads that.
    static void LoadInterstitialAd(bool isTestAds, bool showWhenLoaded, Action onClose,
                                   Action onLoaded);
    static bool IsInterstitialAdReady();
    static void ShowInterstitialAd();

    // [SECTION] Rewarded: every load hands its own ad to the caller, who keeps it.
    static void LoadAndShowRewardAd(const std::string& adUnitId, bool isTestAds, Action onClose,
                                    RewardAction onReward, Action onLoaded);
    static std::shared_ptr<engine::RewardedAd> LoadRewardAd(const std::string& adUnitId,
                                                            bool isTestAds, bool showWhenLoaded,
                                                            Action onClose, RewardAction onReward,
                                                            Action onLoaded);
    /// Loads an ad of the configured rewarded unit, without callbacks.
    static std::shared_ptr<engine::RewardedAd> LoadRewardAd(bool isTestAds);
    static void ShowRewardAd(const std::shared_ptr<engine::RewardedAd>& rewardedAd);
    static bool IsRewardAdReady(const std::shared_ptr<engine::RewardedAd>& rewardedAd);

private:
    static inline std::shared_ptr<engine::BannerView> _bannerAd;  // the banner created last
    static inline std::shared_ptr<engine::InterstitialAd> _interstitialAd;  // created last
};

}  // namespace Assets::Scripts::Ads
