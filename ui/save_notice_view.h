#pragma once
// Tells the player, once, that progress cannot be saved ("Progress can't be
// saved: the disk is full"): a banner slides down from the top edge, below
// where reminders show, and goes after kShowSeconds or a tap. The store keeps
// retrying meanwhile; the next problem after saving worked again shows anew.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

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

    void Awake() override;
    void Update() override;

    void Dismiss();

    static constexpr float kShowSeconds = 8.0f;
    static constexpr float kSlideSeconds = 0.35f;

private:
    engine::Routine DismissLater(uint64_t shownSerial);

    float _hiddenAnchorY = 1.5f;  // the authored anchor: off the top edge
    uint64_t _shownSerial = 0;    // which showing a waiting dismissal belongs to
    bool _isShown = false;
};
