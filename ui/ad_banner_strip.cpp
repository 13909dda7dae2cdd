#include "ui/ad_banner_strip.h"

#include "platform/reflection.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/banner_view.h"

using namespace engine;

RIDGEFIRE_COMPONENT(AdBannerStrip, RF_FIELD(banner));

void AdBannerStrip::OnEnable() {
    Refresh();
    StartRoutine(Poll());
}

void AdBannerStrip::Refresh() {
    bool shown = false;
    for (const std::shared_ptr<BannerView>& view : AdsStandIn::ShownBanners()) {
        if (view && view->IsShown() && view->Position() == AdPosition::Bottom) shown = true;
    }
    if (GameObject* drawing = banner.Get()) drawing->SetActive(shown);
}

Routine AdBannerStrip::Poll() {
    while (true) {
        // Waits first, since OnEnable has just refreshed.
        co_await Wait(kPollSeconds);
        Refresh();
    }
}
