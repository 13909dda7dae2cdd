#pragma once
// Draws the reminders that came due while the game was closed (the desktop
// stand-in of the notification tray), one at a time, sliding down from the
// top edge: the title and the text. A tap on it, or kShowSeconds, dismisses
// it; then the next one comes.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "ui/top_banner.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class ReminderBannerView : public engine::Component {
public:
    /// The banner; authored above the top edge (anchors y above 1).
    engine::Ref<engine::RectTransform> banner;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> text;
    /// Dismisses the banner early; may be empty.
    engine::Ref<engine::Button> dismissButton;

    void Awake() override;
    void Start() override;

    /// Slides the banner of the current reminder in, or leaves it hidden when none is due.
    void ShowCurrent();
    /// Dismisses the reminder on screen and brings the next one.
    void Dismiss();

    static constexpr float kShowSeconds = 6.0f;
    static constexpr float kSlideSeconds = TopBanner::kSlideSeconds;

private:
    engine::Routine DismissLater(uint64_t shownSerial);

    TopBanner _banner;
};
