/*
 * Pops the shop's items one after another when the button on this object is clicked. Start only
 * binds the click; Focus queues one grow-and-settle sequence per active item, with a single delay
 * running through cards and then upgrades, and stores the time until which further calls are
 * dropped.
 */
#include "ui/shop_focus.h"

#include "platform/audio/haptics.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/tween/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

using namespace engine;

RIDGEFIRE_COMPONENT(ShopFocus, RF_FIELD(cards), RF_FIELD(upgrades));

namespace {
/// The share of a pop spent growing; the rest settles back.
constexpr float kGrowShare = 0.35f;
}  // namespace

void ShopFocus::Start() {
    if (Button* button = GetComponent<Button>()) button->onClick.AddListener([this] { Focus(); });
}

bool ShopFocus::IsFocusing() const {
    return Time::timeAsDouble() < _focusEnds;
}

void ShopFocus::Focus() {
    if (IsFocusing()) return;
    Haptics::Pulse(HapticType::Selection);
    float delay = 0.0f;
    for (const Ref<RectTransform>& row : {cards, upgrades}) {
        const RectTransform* container = row.Get();
        if (!container || !container->gameObject().ActiveInHierarchy()) continue;
        for (Transform* item : container->transform().Children()) {
            if (!item->gameObject().ActiveSelf()) continue;
            Sequence::Create()
                .Append(Tween::Scale(*item, kPopScale, kPopSeconds * kGrowShare))
                .Append(Tween::Scale(*item, 1.0f, kPopSeconds * (1.0f - kGrowShare)))
                .SetDelay(delay)
                .SetLink(this);
            // The delay grows only for items that pop, so hidden ones leave no gap. With five
            // shown, the last starts at 0.24 s and the lock lasts 0.30 + 0.35 = 0.65 s.
            delay += kStaggerSeconds;
        }
    }
    _focusEnds = Time::timeAsDouble() + delay + kPopSeconds;
}
