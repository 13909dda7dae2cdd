#pragma once
// Tells the player, once, that progress cannot be saved ("Progress can't be
// saved: the disk is full"), or that the saved progress could not be read and
// was kept aside under a file name it gives: a banner drops in from the top
// edge to shownAnchorY, clear of the screens' titles and controls, and goes
// after kShowSeconds or a tap; a second notice waits for it. The store keeps
// retrying meanwhile; the next problem after saving worked again shows anew.
//
// Every scene's services overlay has a view of its own. A notice stays up for
// its time across scene switches: one told while the loading screen shows is
// still on screen in the level that follows.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "ui/top_banner.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class SaveNoticeView : public engine::Component {
public:
    /// The banner; authored above the top edge (anchors y above 1).
    engine::Ref<engine::RectTransform> banner;
    engine::Ref<engine::Text> text;
    /// Dismisses the banner early; may be empty.
    engine::Ref<engine::Button> dismissButton;
    /// Where the banner's anchors rest while it shows (0 bottom, 1 top edge).
    float shownAnchorY = 1.0f;

    void Awake() override;
    void Update() override;

    void Dismiss();

    /// The last notice put on screen in this run, "" when none was (--stats).
    static const std::string& LastShown();

    static constexpr float kShowSeconds = 8.0f;
    static constexpr float kSlideSeconds = TopBanner::kSlideSeconds;

private:
    /// Puts the banner up with `text` until game time `until`, sliding it in
    /// or, when it was up in the scene before, straight where it was.
    void Show(const std::string& notice, double until, bool slide);
    engine::Routine DismissLater(uint64_t shownSerial, float seconds);

    TopBanner _banner;
};
