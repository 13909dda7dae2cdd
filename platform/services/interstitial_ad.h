#pragma once
// An interstitial: a full-screen advertisement shown between levels.

#include <memory>
#include <string>

#include "platform/services/full_screen_ad.h"

namespace engine {

class InterstitialAd final : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);

private:
    explicit InterstitialAd(std::string unitId)
        : FullScreenAd(AdKind::Interstitial, std::move(unitId)) {}
};

}  // namespace engine
