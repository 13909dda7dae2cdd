#include "ui/house_ad_presenter.h"

#include "platform/reflection.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/mobile_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace engine;

RIDGEFIRE_COMPONENT(HouseAdPresenter, RF_FIELD(panel), RF_FIELD(closeButton), RF_FIELD(playButton),
                    RF_FIELD(headline),
                    RF_FIELD(testBadge));

void HouseAdPresenter::Awake() {
    for (const Ref<Button>& closing : {closeButton, playButton}) {
        if (Button* button = closing.Get())
            button->onClick.AddListener([] { AdsStandIn::CloseShownAd(); });
    }
}

void HouseAdPresenter::OnEnable() {
    // Hiding comes first, since the check for an open ad below may show the panel again.
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
    AdsStandIn::SetPresenter(this);
    // An ad that opened while the scene was switching is drawn now.
    if (const std::shared_ptr<FullScreenAd> ad = AdsStandIn::ShownAd()) OnFullScreenAdShown(*ad);
}

void HouseAdPresenter::OnDisable() {
    AdsStandIn::SetPresenter(nullptr);
}

void HouseAdPresenter::OnFullScreenAdShown(const FullScreenAd& ad) {
    if (Text* label = headline.Get()) {
        // Any kind other than Rewarded gets the interstitial wording.
        label->SetText(ad.Kind() == AdKind::Rewarded ? kRewardedHeadline : kInterstitialHeadline);
    }
    if (GameObject* badge = testBadge.Get()) badge->SetActive(ad.IsTestAd());
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void HouseAdPresenter::OnFullScreenAdClosed(const FullScreenAd& /*ad*/) {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}
