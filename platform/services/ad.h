#pragma once
// Ad: what every advertisement has — its unit, a load that completes on a
// later frame, and destruction. Made through the Create functions of the
// kinds (BannerView, InterstitialAd, RewardedAd) and held by shared pointer;
// the SDK keeps an ad alive while one of its events is on the way.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/mobile_ads.h"

namespace engine {

class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind Kind() const { return _kind; }
    const std::string& UnitId() const { return _unitId; }
    /// The unit is the SDK's test unit of this kind.
    bool IsTestAd() const;

    /// Starts a load; onLoaded or onFailedToLoad follows. A load already under
    /// way is left to finish; a destroyed ad ignores the call.
    void LoadAd(const AdRequest& request);
    bool IsLoading() const { return _state == State::Loading; }
    /// Loaded and not yet used up (a full-screen ad is used up by showing it).
    bool IsLoaded() const { return _state == State::Loaded; }
    /// Releases the ad: events on the way are dropped and it never loads again.
    void Destroy();
    bool IsDestroyed() const { return _state == State::Destroyed; }

    // [SECTION] Events (each may be empty)
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;

protected:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

    Ad(AdKind kind, std::string unitId) : _kind(kind), _unitId(std::move(unitId)) {}
    /// Called when the ad is destroyed while it is on screen.
    virtual void OnDestroyedWhileShowing() {}

    State _state = State::Idle;

private:
    void FinishLoad(uint64_t load, const std::optional<AdError>& failure);

    AdKind _kind;
    std::string _unitId;
    uint64_t _load = 0;  // number of the latest load; older completions are stale
};

}  // namespace engine
