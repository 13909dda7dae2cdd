#pragma once
// The desktop stand-in of the mobile advertising SDK: its settings, its clock
// and the hooks of the presentation layer.
//
// Loads complete `loadSeconds` of game time after they start, and a share of
// them fail (never those of the test units). Events are delivered by Tick, which
// a frame hook of the running engine calls every frame; the stand-in adds the
// hook when it first has something on the way. Tests may call Tick themselves.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class BannerView;
class FullScreenAd;
class IAdPresenter;

struct AdsStandInSettings {
    double initializeSeconds = 0.1;
    double loadSeconds = 0.5;
    /// 0–1: the share of loads that fail with "no fill".
    double failureShare = 0.0;
    /// How long a shown full-screen ad stays when no presenter draws it.
    double autoCloseSeconds = 3.0;
    double rewardAmount = 10.0;
    /// Seeds the draws of load failures (kept apart from the game's random source).
    uint64_t seed = 1;
};

class AdsStandIn {
public:
    AdsStandIn() = delete;

    /// Replaces the settings and reseeds the failure draws.
    static void Configure(const AdsStandInSettings& settings);
    static const AdsStandInSettings& Settings();

    /// The presentation layer registers itself; it must unregister (nullptr)
    /// before it goes away. Not owned.
    static void SetPresenter(IAdPresenter* presenter);
    /// The full-screen ad on screen, or null.
    static std::shared_ptr<FullScreenAd> ShownAd();
    /// Closes the ad on screen (its close button). Nothing when none shows.
    static void CloseShownAd();
    /// Banners to draw, in the order they were created.
    static std::vector<std::shared_ptr<BannerView>> ShownBanners();

    /// Delivers every event due at `gameTime` (seconds), in the order they came due.
    static void Tick(double gameTime);
    static size_t PendingEventCount();
    /// Forgets everything: every ad is destroyed, events dropped, the SDK
    /// uninitialised, settings back to their defaults (tests).
    static void Reset();
};

}  // namespace engine
