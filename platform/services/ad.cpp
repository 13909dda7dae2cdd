/*
 * Runs an ad's load as a small state machine: LoadAd settles the outcome and schedules it,
 * FinishLoad applies it, and Destroy ends the ad for good.
 */
#include "platform/services/ad.h"

#include <optional>

#include "platform/services/ads_stand_in.h"
#include "platform/services/ads_stand_in_internal.h"

namespace engine {

bool Ad::IsTestAd() const {
    return _unitId == MobileAds::TestAdUnit(_kind);
}

void Ad::LoadAd(const AdRequest& /*request*/) {
    if (_state == State::Destroyed || _state == State::Loading || _state == State::Showing) return;
    _state = State::Loading;
    const uint64_t load = ++_load;
    // The outcome is drawn now, under the settings of the moment of the request.
    std::optional<AdError> failure;
    if (!MobileAds::IsValidAdUnitId(_unitId)) {
        failure = AdError{AdError::kInvalidRequest, "invalid ad unit id \"" + _unitId + "\""};
    } else if (!IsTestAd() && ads_stand_in::DrawLoadFailure()) {
        failure = AdError{AdError::kNoFill, "no ad to show"};
    }
    std::shared_ptr<Ad> self = shared_from_this();
    // The callback holds a shared pointer, so the ad outlives the wait even if its owner lets go.
    ads_stand_in::Schedule(AdsStandIn::Settings().loadSeconds,
                           [self = std::move(self), load, failure = std::move(failure)] {
                               self->FinishLoad(load, failure);
                           });
}

void Ad::FinishLoad(uint64_t load, const std::optional<AdError>& failure) {
    // Destroy raises _load, so a completion carrying 1 finds 2 and is dropped without an event.
    if (load != _load || _state != State::Loading) return;  // destroyed since
    if (failure) {
        // Set before the event so that a handler calling LoadAd again is not turned away as still
        // loading.
        _state = State::Failed;
        ads_stand_in::Fire(onFailedToLoad, *failure);
        return;
    }
    _state = State::Loaded;
    ads_stand_in::Fire(onLoaded);
}

void Ad::Destroy() {
    if (_state == State::Destroyed) return;
    const bool wasShowing = _state == State::Showing;
    _state = State::Destroyed;
    ++_load;
    if (wasShowing) OnDestroyedWhileShowing();
}

}  // namespace engine
