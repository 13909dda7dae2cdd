/*
 * Keeps one shared runtime for the desktop ads: a queue of timed events, weak references to the
 * ads created, and a single slot for the full-screen ad on screen. Schedule stamps an action with
 * a game time and sees to it that the running engine has a frame hook; the hook calls Tick, which
 * runs what is due. Open fills the slot and Closed empties it, and both tell the presenter if
 * there is one. Without a presenter, a timed event closes the ad instead. Nothing here takes a
 * lock, so calls belong on the game thread.
 */
#include "platform/services/ads_stand_in.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/services/ad_presenter.h"
#include "platform/services/ads_stand_in_internal.h"
#include "platform/services/banner_view.h"
#include "platform/services/full_screen_ad.h"
#include "platform/time.h"

namespace engine {
namespace {

struct PendingEvent {
    double due = 0.0;
    uint64_t order = 0;  // events due at the same time run in the order they were scheduled
    std::function<void()> action;
};

struct Runtime {
    AdsStandInSettings settings;
    Random::Generator failureDraws{settings.seed};
    std::vector<PendingEvent> pending;
    uint64_t nextOrder = 0;
    std::vector<std::weak_ptr<Ad>> ads;
    std::shared_ptr<FullScreenAd> shown;
    IAdPresenter* presenter = nullptr;
    uint64_t hookedEngine = 0;  // InstanceId of the engine whose frames deliver events
    bool initialized = false;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

/// Events are delivered once per frame of the running engine, across scene switches.
void EnsureFrameHook() {
    Runtime& runtime = TheRuntime();
    Engine* engine = Engine::TryCurrent();
    // With no engine running the event simply stays queued, and the next Schedule tries again to
    // add the hook.
    if (!engine || runtime.hookedEngine == engine->InstanceId()) return;
    if (engine->AddFrameHook([] { AdsStandIn::Tick(Time::timeAsDouble()); }) != 0) {
        runtime.hookedEngine = engine->InstanceId();
    }
}

/// Without a presenter nothing draws the ad, so nobody can close it: it closes by itself.
void ScheduleAutoClose() {
    Runtime& runtime = TheRuntime();
    // A weak reference, so that the waiting event does not keep the ad alive.
    std::weak_ptr<FullScreenAd> ad = runtime.shown;
    ads_stand_in::Schedule(runtime.settings.autoCloseSeconds, [ad] {
        Runtime& current = TheRuntime();
        // By the time this runs a presenter may have taken over or another ad may be on screen;
        // neither may be closed by this timer.
        if (!current.presenter && current.shown && current.shown == ad.lock()) {
            AdsStandIn::CloseShownAd();
        }
    });
}

}  // namespace

namespace ads_stand_in {

void Schedule(double delaySeconds, std::function<void()> action) {
    Runtime& runtime = TheRuntime();
    runtime.pending.push_back(
        {Time::timeAsDouble() + delaySeconds, runtime.nextOrder++, std::move(action)});
    EnsureFrameHook();
}

void Track(const std::shared_ptr<Ad>& ad) {
    auto& ads = TheRuntime().ads;
    // Dropping expired entries here keeps the list from growing with ads long gone. The rest keep
    // their order, which ShownBanners relies on.
    std::erase_if(ads, [](const std::weak_ptr<Ad>& entry) { return entry.expired(); });
    ads.push_back(ad);
}

bool DrawLoadFailure() {
    Runtime& runtime = TheRuntime();
    // A share of zero takes no draw at all. With a share of 0.25, a draw of 0.1 fails the load and
    // a draw of 0.6 does not.
    if (runtime.settings.failureShare <= 0.0) return false;
    return runtime.failureDraws.Range(0.0f, 1.0f) < runtime.settings.failureShare;
}

bool Open(const std::shared_ptr<FullScreenAd>& ad) {
    Runtime& runtime = TheRuntime();
    if (runtime.shown) return false;
    // The slot is filled before the presenter is called, so ShownAd() already returns this ad
    // there and a nested Open is refused.
    runtime.shown = ad;
    if (runtime.presenter) {
        runtime.presenter->OnFullScreenAdShown(*ad);
    } else {
        ScheduleAutoClose();
    }
    return true;
}

void Closed(const FullScreenAd& ad) {
    Runtime& runtime = TheRuntime();
    if (runtime.shown.get() != &ad) return;
    // Keep the ad alive through the presenter's call.
    const std::shared_ptr<FullScreenAd> closing = std::move(runtime.shown);
    // The move above has emptied the slot, so during this call ShownAd() is already null.
    if (runtime.presenter) runtime.presenter->OnFullScreenAdClosed(*closing);
}

void MarkInitialized() {
    TheRuntime().initialized = true;
}
bool IsInitialized() {
    return TheRuntime().initialized;
}

}  // namespace ads_stand_in

void AdsStandIn::Configure(const AdsStandInSettings& settings) {
    Runtime& runtime = TheRuntime();
    runtime.settings = settings;
    runtime.failureDraws = Random::Generator(settings.seed);
}

const AdsStandInSettings& AdsStandIn::Settings() {
    return TheRuntime().settings;
}

void AdsStandIn::SetPresenter(IAdPresenter* presenter) {
    Runtime& runtime = TheRuntime();
    const bool lostPresenter = runtime.presenter && !presenter;
    runtime.presenter = presenter;
    // Open starts no timer while a presenter is set, so an ad that loses its presenter needs one
    // now.
    if (lostPresenter && runtime.shown) ScheduleAutoClose();
}

std::shared_ptr<FullScreenAd> AdsStandIn::ShownAd() {
    return TheRuntime().shown;
}

void AdsStandIn::CloseShownAd() {
    if (const std::shared_ptr<FullScreenAd> ad = TheRuntime().shown) ad->Close();
}

std::vector<std::shared_ptr<BannerView>> AdsStandIn::ShownBanners() {
    std::vector<std::shared_ptr<BannerView>> banners;
    for (const auto& entry : TheRuntime().ads) {
        const std::shared_ptr<Ad> ad = entry.lock();
        if (!ad || ad->Kind() != AdKind::Banner) continue;
        auto banner = std::static_pointer_cast<BannerView>(ad);
        if (banner->IsShown()) banners.push_back(std::move(banner));
    }
    return banners;
}

void AdsStandIn::Tick(double gameTime) {
    auto& pending = TheRuntime().pending;
    for (;;) {
        // Actions may schedule more events (or Reset): look again each time.
        auto next = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->due > gameTime) continue;
            // The earliest event goes first, with order settling ties. At game time 2.0, events
            // due at 1.5, 1.2 and 2.1 run as 1.2, then 1.5, and the last one waits.
            if (next == pending.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order)) {
                next = it;
            }
        }
        if (next == pending.end()) return;
        // Taken out of the queue before it runs: the action may add to the vector or clear it,
        // which would invalidate the iterator.
        const std::function<void()> action = std::move(next->action);
        pending.erase(next);
        action();
    }
}

size_t AdsStandIn::PendingEventCount() {
    return TheRuntime().pending.size();
}

void AdsStandIn::Reset() {
    Runtime& runtime = TheRuntime();
    // Moved out first, so that an ad tracked while Destroy runs cannot disturb this loop.
    const std::vector<std::weak_ptr<Ad>> ads = std::move(runtime.ads);
    for (const auto& entry : ads) {
        if (const std::shared_ptr<Ad> ad = entry.lock()) ad->Destroy();
    }
    runtime.pending.clear();
    runtime.shown.reset();
    runtime.presenter = nullptr;
    runtime.ads.clear();
    runtime.initialized = false;
    // The hookedEngine id is left as it is: that engine still has its hook, and forgetting it
    // would add a second one.
    Configure(AdsStandInSettings{});
}

}  // namespace engine
