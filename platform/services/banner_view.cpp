/*
 * Builds banners and enters them in the registry, where Reset and the list of banners to draw find
 * them.
 */
#include "platform/services/banner_view.h"

#include "platform/services/ads_stand_in_internal.h"

namespace engine {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(std::move(unitId), size, position));
    ads_stand_in::Track(banner);
    return banner;
}

}  // namespace engine
