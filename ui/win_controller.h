#pragma once
// The win screen: Win() pays the reward (25–31 on levels 1 and 2, 50–64 from
// level 3), sets WIN, asks for an interstitial and stores the next level; the
// screen then fades and slides in once and offers Continue, back to the
// loading scene. Its stars say how much was destroyed: a level won with every
// target down earns all three; a bonus flight that ended with targets left
// earns one per full third destroyed.

#include <functional>
#include <string>
#include <vector>

#include "platform/ref.h"
#include "ui/menu_controller.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PlayerController;

namespace Assets::Scripts::Controllers::UI {

class WinController : public MenuController {
public:
    /// Backdrop; only its alpha is animated.
    engine::Ref<engine::Image> background;
    /// Rays behind the header; spin without end.
    engine::Ref<engine::Image> sunBurst;
    /// Header banner; fades in.
    engine::Ref<engine::Image> imageHeader;
    /// The header block whose height bounces.
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::RectTransform> moneyContainer;
    engine::Ref<engine::RectTransform> continueButton;
    /// "MISSION {0} COMPLETED".
    engine::Ref<engine::Text> title;
    /// Fades in with the title: what the win was for (SubTitleText).
    engine::Ref<engine::Text> subTitle;
    /// "{0}" with the money.
    engine::Ref<engine::Text> moneyText;
    /// The stars, left to right; those not earned are drawn dark.
    std::vector<engine::Ref<engine::Image>> stars;

    /// Finds the player controller. Replaces the base creation step.
    void Awake() override;
    /// Spins the rays, binds Continue, sets the title (the level being played)
    /// and the money.
    void Start() override;

    // [SECTION] Level end
    /// Reward, WIN, interstitial, level + 1; nothing when the state already is WIN.
    void Win();
    /// The reward for winning `level`: 25 ≤ r < 32 below level 3, else 50 ≤ r < 65.
    static int RandomReward(int level);

    // [SECTION] Screen contract
    /// The base Hide, without animation.
    void Hide(std::function<void()> onHide) override;
    /// The first call fades and slides the screen in; later calls do nothing.
    void Show(bool isAnimate) override;
    /// Continue: back to the loading scene.
    void OnContinue();
    /// "ALL TARGETS DESTROYED!", or, when a bonus flight ended with targets
    /// left, "BONUS COMPLETE: {destroyed}/{all} DESTROYED".
    std::string SubTitleText() const;
    /// Stars earned with `destroyed` of `all` targets down: 3 for all of them
    /// (or a level without targets), else one per full third.
    static int StarsFor(int destroyed, int all);
    /// The stars the screen shows lit.
    int StarsShown() const;

private:
    engine::Ref<PlayerController> _playerController;  // its targets left say what the win was for
    bool _isShow = false;                             // set by the first Show, never cleared
};

}  // namespace Assets::Scripts::Controllers::UI
