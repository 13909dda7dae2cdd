/*
 * Takes a full-screen ad from Loaded through Showing to Used, claiming and freeing the one
 * on-screen slot on the way.
 */
#include "platform/services/full_screen_ad.h"

#include "platform/services/ads_stand_in_internal.h"

namespace engine {

void FullScreenAd::Show() {
    if (_state != State::Loaded) {
        ads_stand_in::Fire(onFailedToShow, AdError{AdError::kNotReady, "the ad is not loaded"});
        return;
    }
    // Set before Open, which calls the presenter; a refused ad goes back to Loaded and can be
    // shown later.
    _state = State::Showing;
    if (!ads_stand_in::Open(std::static_pointer_cast<FullScreenAd>(shared_from_this()))) {
        _state = State::Loaded;
        ads_stand_in::Fire(onFailedToShow,
                           AdError{AdError::kAlreadyShowing, "another ad is on screen"});
        return;
    }
    ads_stand_in::Fire(onOpening);
}

void FullScreenAd::Close() {
    if (_state != State::Showing) return;
    // Held until the events are out: a callback may drop the last reference.
    const std::shared_ptr<Ad> self = shared_from_this();
    _state = State::Used;
    OnClosing();
    // The slot is free before onClosed runs, so that callback can show another ad.
    ads_stand_in::Closed(*this);
    ads_stand_in::Fire(onClosed);
}

void FullScreenAd::OnDestroyedWhileShowing() {
    ads_stand_in::Closed(*this);
}

}  // namespace engine
