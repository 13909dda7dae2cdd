/*
 * Moves a banner between its authored anchor and a shown one, and numbers the showings. Awake must
 * come before the first Show, since it reads the hidden anchor from the banner's untouched
 * position. The banner object stays active until the slide off has finished.
 */
#include "ui/top_banner.h"

#include <utility>

#include "platform/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_tween.h"

using namespace engine;

void TopBanner::Awake(RectTransform* banner, Button* dismissButton, std::function<void()> onTap) {
    if (banner) {
        _hiddenAnchorY = banner->anchorMin.y;
        banner->gameObject().SetActive(false);
    }
    if (dismissButton) dismissButton->onClick.AddListener(std::move(onTap));
}

uint64_t TopBanner::Show(RectTransform& banner, float anchorY, bool slide,
                         const Component& owner) {
    Tween::Kill(banner);  // a banner still sliding off must not hide this showing
    banner.gameObject().SetActive(true);
    const Vector2 min{banner.anchorMin.x, anchorY}, max{banner.anchorMax.x, anchorY};
    if (slide) {
        UiTween::Anchors(banner, min, max, kSlideSeconds).SetLink(owner);
    } else {
        banner.anchorMin = min;
        banner.anchorMax = max;
    }
    _isShown = true;
    // The first showing is 1, so a serial of 0 never matches. A dismissal still waiting from an
    // earlier showing fails IsShowing.
    return ++_shownSerial;
}

bool TopBanner::Hide(RectTransform* banner, const Component& owner,
                     std::function<void()> onHidden) {
    if (!_isShown || !banner) return false;
    // Cleared before the slide starts, so a second Hide during it returns false and adds no second
    // slide.
    _isShown = false;
    UiTween::Anchors(*banner, {banner->anchorMin.x, _hiddenAnchorY},
                     {banner->anchorMax.x, _hiddenAnchorY}, kSlideSeconds)
        .SetLink(owner)
        .OnComplete([banner, onHidden = std::move(onHidden)] {
            banner->gameObject().SetActive(false);
            if (onHidden) onHidden();
        });
    return true;
}
