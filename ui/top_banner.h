#pragma once
// A banner that drops in from the top edge and slides back off it (the save
// notice, the reminders): authored above the edge, hidden until shown, the
// same slide both ways. The view that owns it decides what it says and when.

#include <cstdint>
#include <functional>

namespace engine {
class Button;
class Component;
class RectTransform;
}  // namespace engine

class TopBanner {
public:
    static constexpr float kSlideSeconds = 0.35f;

    /// At the owner's Awake: keeps the authored anchor as the hidden one, hides
    /// the banner, and makes a tap on `dismissButton` (may be null) call `onTap`.
    void Awake(engine::RectTransform* banner, engine::Button* dismissButton,
               std::function<void()> onTap);
    /// Shows the banner with its anchors at `anchorY`, sliding there or put
    /// straight in place; returns the serial of this showing.
    uint64_t Show(engine::RectTransform& banner, float anchorY, bool slide,
                  const engine::Component& owner);
    /// Slides a shown banner back off the edge, then hides it and runs
    /// `onHidden` (may be empty). False when it was not shown.
    bool Hide(engine::RectTransform* banner, const engine::Component& owner,
              std::function<void()> onHidden = {});

    bool IsShown() const { return _isShown; }
    /// Whether `serial` is the showing still on screen (a waiting dismissal's).
    bool IsShowing(uint64_t serial) const { return _isShown && serial == _shownSerial; }

private:
    float _hiddenAnchorY = 1.5f;  // the authored anchor: off the top edge
    uint64_t _shownSerial = 0;
    bool _isShown = false;
};
