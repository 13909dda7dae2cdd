#pragma once
// A banner: a strip of the given size at a screen position, shown as soon as
// it has loaded until it is hidden or destroyed. The presentation layer draws
// what AdsStandIn::ShownBanners() lists.

#include <memory>
#include <string>

#include "platform/services/ad.h"

namespace engine {

class BannerView final : public Ad {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

    AdSize Size() const { return _size; }
    AdPosition Position() const { return _position; }
    /// Loaded, not hidden, not destroyed.
    bool IsShown() const { return IsLoaded() && !_hidden; }
    void Hide() { _hidden = true; }
    void Show() { _hidden = false; }

private:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : Ad(AdKind::Banner, std::move(unitId)), _size(size), _position(position) {}

    AdSize _size;
    AdPosition _position;
    bool _hidden = false;
};

}  // namespace engine
