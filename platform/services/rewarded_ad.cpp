/*
 * Create calls new directly because the private constructor rules out make_shared, then registers
 * the ad; the reward amount is read from the settings at closing time.
 */
#include "platform/services/rewarded_ad.h"

#include "platform/services/ads_stand_in.h"
#include "platform/services/ads_stand_in_internal.h"

namespace engine {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(std::move(unitId)));
    ads_stand_in::Track(ad);
    return ad;
}

void RewardedAd::OnClosing() {
    ads_stand_in::Fire(onRewardEarned, Reward{"coins", AdsStandIn::Settings().rewardAmount});
}

}  // namespace engine
