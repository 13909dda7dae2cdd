#include "platform/services/mobile_ads.h"

#include "platform/services/ads_stand_in.h"
#include "platform/services/ads_stand_in_internal.h"

namespace engine {

void MobileAds::Initialize(std::function<void()> onComplete) {
    ads_stand_in::Schedule(AdsStandIn::Settings().initializeSeconds,
                           [onComplete = std::move(onComplete)] {
                               // Marked first, so that IsInitialized() is already true inside the
                               // callback.
                               ads_stand_in::MarkInitialized();
                               ads_stand_in::Fire(onComplete);
                           });
}

bool MobileAds::IsInitialized() {
    return ads_stand_in::IsInitialized();
}

const std::string& MobileAds::TestAdUnit(AdKind kind) {
    // The test units the advertising SDK publishes for developers.
    static const std::string banner = "ca-app-pub-3940256099942544/6300978111";
    static const std::string interstitial = "ca-app-pub-3940256099942544/1033173712";
    static const std::string rewarded = "ca-app-pub-3940256099942544/5224354917";
    switch (kind) {
        case AdKind::Banner:
            return banner;
        case AdKind::Interstitial:
            return interstitial;
        case AdKind::Rewarded:
            break;
    }
    return rewarded;
}

bool MobileAds::IsValidAdUnitId(std::string_view unitId) {
    // Exactly one slash with text on both sides, and no whitespace. For "app/" the slash is at 3
    // and the size is 4, so 3 + 1 < 4 fails; "/unit" fails on slash > 0.
    const size_t slash = unitId.find('/');
    return slash != std::string_view::npos && slash > 0 && slash + 1 < unitId.size() &&
           unitId.find('/', slash + 1) == std::string_view::npos &&
           unitId.find_first_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace engine
