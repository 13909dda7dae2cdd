/*
 * Creates interstitials and enters them in the registry of ads, so that Reset can destroy them.
 */
#include "platform/services/interstitial_ad.h"

#include "platform/services/ads_stand_in_internal.h"

namespace engine {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(unitId)));
    ads_stand_in::Track(ad);
    return ad;
}

}  // namespace engine
