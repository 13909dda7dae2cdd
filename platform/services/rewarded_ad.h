#pragma once
// A rewarded advertisement: a full-screen advertisement that grants a reward
// once watched. onRewardEarned runs as it closes, before onClosed.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/full_screen_ad.h"

namespace engine {

class RewardedAd final : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);

    /// May be empty.
    std::function<void(const Reward&)> onRewardEarned;

private:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdKind::Rewarded, std::move(unitId)) {}
    void OnClosing() override;
};

}  // namespace engine
