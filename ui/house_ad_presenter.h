#pragma once
// Draws the desktop ads stand-in's full-screen advertisements: while an
// interstitial or rewarded ad is open, its house advertisement covers the
// screen (the `panel` subtree, shown over every other screen) until the player
// presses its close button. Registered with the stand-in while enabled; an ad
// already open when it wakes (one that opened during a scene switch) is drawn at once.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/services/ad_presenter.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class HouseAdPresenter : public engine::Component, public engine::IAdPresenter {
public:
    /// The house advertisement; hidden while no ad is open.
    engine::Ref<engine::GameObject> panel;
    /// Closes the ad.
    engine::Ref<engine::Button> closeButton;
    /// The call to action ("PLAY NOW"): the house ad advertises this game, so
    /// it takes the player back to it, as the close button does. May be empty.
    engine::Ref<engine::Button> playButton;
    /// The headline: the interstitial's or the rewarded ad's wording.
    engine::Ref<engine::Text> headline;
    /// A small "TEST AD" badge shown for the SDK's test units; may be empty.
    engine::Ref<engine::GameObject> testBadge;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] IAdPresenter
    void OnFullScreenAdShown(const engine::FullScreenAd& ad) override;
    void OnFullScreenAdClosed(const engine::FullScreenAd& ad) override;

    static constexpr const char* kInterstitialHeadline = "RIDGEFIRE: NEW MISSIONS EVERY WEEK";
    static constexpr const char* kRewardedHeadline = "WATCH TO THE END FOR YOUR REWARD";
};
