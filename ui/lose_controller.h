#pragma once
// The lose screen: Lose() sets LOSE and asks for an interstitial; the screen
// then fades and slides in once and offers Retry, back to the loading scene
// (the stored level is unchanged, so the same level is played again).

#include <functional>

#include "platform/ref.h"
#include "ui/menu_controller.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Assets::Scripts::Controllers::UI {

class LoseController : public MenuController {
public:
    /// Backdrop; only its alpha is animated.
    engine::Ref<engine::Image> background;
    /// Header banner; fades in.
    engine::Ref<engine::Image> imageHeader;
    /// The header block whose height bounces.
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::RectTransform> moneyContainer;
    engine::Ref<engine::RectTransform> retryButton;
    /// Fades in; its wording is content.
    engine::Ref<engine::Text> title;

    /// Binds Retry. Replaces the base creation step.
    void Awake() override;

    // [SECTION] Level end
    /// LOSE and an interstitial; nothing when the state already is LOSE.
    void Lose();

    // [SECTION] Screen contract
    /// The base Hide, without animation.
    void Hide(std::function<void()> onHide) override;
    /// The first call fades and slides the screen in; later calls do nothing.
    void Show(bool isAnimate) override;
    /// Retry: back to the loading scene.
    void OnRetry();

private:
    bool _isShow = false;  // set by the first Show, never cleared
};

}  // namespace Assets::Scripts::Controllers::UI
