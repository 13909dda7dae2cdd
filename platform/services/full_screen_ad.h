#pragma once
// FullScreenAd: the base of interstitials and rewarded advertisements. Once
// loaded it can be shown once: it opens over the game, stays until closed
// (the close button of the house advertisement, or by itself after a while
// when nothing draws it), and is then used up.

#include <functional>

#include "platform/services/ad.h"

namespace engine {

class FullScreenAd : public Ad {
public:
    /// Opens the ad when it is loaded and no other ad is on screen; otherwise
    /// onFailedToShow follows.
    void Show();
    bool IsShowing() const { return _state == State::Showing; }

    // [SECTION] Events (each may be empty)
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onOpening;
    std::function<void()> onClosed;

protected:
    using Ad::Ad;
    /// Runs when the ad closes, before onClosed (a rewarded ad pays here).
    virtual void OnClosing() {}

private:
    friend class AdsStandIn;
    /// Closes the ad on screen (the close button, or the headless timeout).
    void Close();
    void OnDestroyedWhileShowing() override;
};

}  // namespace engine
