#pragma once
// The fire button of the in-game display and what sits around it: the switch
// button, the mini card of the selected shell kind with its count, the empty
// state (a text, an icon and a pointing hand) when the kind has no shell
// left, the tap-to-switch hint, and the fever display (switch button hidden,
// fever icon). The gun binds its fire and switch actions to the two buttons
// and tells this class what to show; the fire button's press and release
// are bound here.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/sprite.h"
#include "weapons/bullet_type.h"

namespace engine {
class Button;
class Image;
class Text;
class GameObject;
}  // namespace engine

class Bullet;
class MiniCardController;

class FireButtonController : public engine::Component {
public:
    /// The fire button; its click fires.
    engine::Ref<engine::Button> button;
    /// Selects the next shell kind.
    engine::Ref<engine::Button> switchButton;
    engine::Ref<engine::Image> handHelper;
    engine::Ref<engine::Image> iconEmpty;
    engine::Ref<engine::Text> emptyText;
    /// The button's icon; the fever icon replaces it during fever display.
    engine::Ref<engine::Image> icon;
    /// The tap-to-switch hint; may be empty (and is destroyed after the first switch).
    engine::Ref<engine::GameObject> tapToSwitchTutorial;

    /// Collects the mini cards of the in-game display (inactive ones included).
    void Awake() override;
    /// Loads the fever icon, shows the tap-to-switch hint when due, and binds
    /// the fire button's press and release.
    void Start() override;

    // [SECTION] Fire button state
    void OnPress();
    void OnRelease();
    bool IsPressed() const { return _isPressed; }
    /// The selected kind has no shell left.
    bool IsEmpty() const { return _IsEmpty; }

    // [SECTION] Selected kind
    /// Shows the kind's count on its card, and the empty state when it has none.
    void SetBullet(const Bullet* bullet);
    /// Shows only the mini card of `type`.
    void ShowCard(BulletType type);
    void ChangeCard(BulletType type);
    void HideAllCards();
    /// The first mini card of `type`, or null.
    MiniCardController* GetMiniCardController(BulletType type) const;

    // [SECTION] Hints and states
    /// A special shell is owned and the player has not switched yet.
    bool CanDisplayTapToSwitchTutorial() const;
    void ShowTapToSwitchTutorial();
    void HideTapToSwitchTutorial();
    void ShowEmptyText();
    void HideEmptyText();
    /// Fever display (switch button hidden, fever icon) or the normal one.
    void DisplayElementsUI(bool isFever);
    /// A gun of one endless shell (the drone's): no switch button, no shell
    /// count, no tap-to-switch hint, for the rest of the scene.
    void ShowSingleEndlessShell();

private:
    void SetEmptyStateActive(bool active);

    std::vector<engine::Ref<MiniCardController>> _miniCardControllers;
    bool _IsEmpty = false;
    bool _isSingleShell = false;  // ShowSingleEndlessShell was called
    engine::SpritePtr _feverIcon;             // "Images/Bullets/icon-bullet-fever"
    engine::SpritePtr _previousBulletSprite;  // the icon before the fever display began
    bool _isFeverDisplayed = false;
    bool _isPressed = false;
};
