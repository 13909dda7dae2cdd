#pragma once
// What the stand-in's advertisement classes share: the event queue on game
// time, the registry of live ads, the failure draws and the one slot for the
// full-screen ad on screen. Only platform/services/ includes this.

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Ad;
class FullScreenAd;

namespace ads_stand_in {

/// Runs `action` from the Tick at least `delaySeconds` of game time from now.
void Schedule(double delaySeconds, std::function<void()> action);
/// Remembers an ad so that Reset can destroy it and the banner list can find it.
void Track(const std::shared_ptr<Ad>& ad);
/// True when the next load should fail, by the configured share.
bool DrawLoadFailure();
/// Puts the ad on screen; false when another one is there.
bool Open(const std::shared_ptr<FullScreenAd>& ad);
/// The ad left the screen.
void Closed(const FullScreenAd& ad);
/// The SDK reported its initialisation complete (until Reset).
void MarkInitialized();
bool IsInitialized();

/// Runs a callback through a copy, so that it may replace itself while it runs.
template <class Callback, class... Args>
void Fire(const Callback& callback, Args&&... args) {
    if (!callback) return;
    Callback copy = callback;
    copy(std::forward<Args>(args)...);
}

}  // namespace ads_stand_in
}  // namespace engine
