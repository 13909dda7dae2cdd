#pragma once
// IAdPresenter: what the presentation layer implements to draw the desktop
// stand-in's house advertisement. While a presenter is set, a shown ad stays
// until AdsStandIn::CloseShownAd() (its close button); without one (headless)
// the ad closes by itself after AdsStandInSettings::autoCloseSeconds.

namespace engine {

class FullScreenAd;

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    /// A full-screen ad opened: draw the house advertisement over everything,
    /// with a close button. `ad` stays valid until OnFullScreenAdClosed.
    virtual void OnFullScreenAdShown(const FullScreenAd& ad) = 0;
    virtual void OnFullScreenAdClosed(const FullScreenAd& ad) = 0;
};

}  // namespace engine
