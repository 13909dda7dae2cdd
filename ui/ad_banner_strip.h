#pragma once
// Draws the ads stand-in's banner at the bottom of the screen while one is
// shown (a 320 × 50 banner at the phone's scale). Nothing in the game shows
// banners today; the strip is ready for callers of AdsService::ShowBannerAd.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class GameObject;
}  // namespace engine

class AdBannerStrip : public engine::Component {
public:
    /// The banner's drawing; shown while the stand-in has a banner on screen.
    engine::Ref<engine::GameObject> banner;

    void OnEnable() override;

    /// Shows or hides the banner from the stand-in's shown banners.
    void Refresh();

    /// How often the stand-in is asked (banners come and go with loads, not frames).
    static constexpr float kPollSeconds = 0.25f;

private:
    engine::Routine Poll();
};
