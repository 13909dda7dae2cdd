/*
 * Handles a lost level in two separate steps. Lose sets the game state and requests the
 * advertisement, while Show builds a ScreenReveal from the screen's elements and plays it. Neither
 * calls the other, and each has its own guard against repeats: Lose checks the game state, Show
 * the _isShow flag. The click bound in Awake leads to the loading scene.
 */
#include "ui/lose_controller.h"

#include "core/data_state.h"
#include "core/loading_manager.h"
#include "platform/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ads_service.h"
#include "ui/screen_reveal.h"

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

namespace Assets::Scripts::Controllers::UI {

RIDGEFIRE_COMPONENT_DERIVED(LoseController, MenuController, RF_FIELD(background),
                            RF_FIELD(imageHeader), RF_FIELD(header), RF_FIELD(moneyContainer),
                            RF_FIELD(retryButton), RF_FIELD(title));

void LoseController::Awake() {
    if (RectTransform* button = retryButton.Get()) {
        // The field holds the element's RectTransform, which the reveal needs, so the Button is
        // looked up on the same object.
        if (Button* click = button->GetComponent<Button>()) {
            click->onClick.AddListener([this] { OnRetry(); });
        }
    }
}

void LoseController::Lose() {
    if (DataState::GameState == GameState::LOSE) return;
    // Set before the ad is requested, so that a repeated Lose stops at the check above and asks
    // for no second ad.
    DataState::GameState = GameState::LOSE;
    Ads::AdsService::LoadInterstitialAd(false, true, {}, {});
}

void LoseController::Hide(std::function<void()> onHide) {
    MenuController::Hide(std::move(onHide));
}

void LoseController::Show(bool /*isAnimate*/) {
    // Show is called on every frame of the state; without this flag each frame would start another
    // reveal.
    if (_isShow) return;
    _isShow = true;
    if (GameObject* root = content.Get()) root->SetActive(true);
    ScreenReveal reveal;
    reveal.imageHeader = imageHeader;
    reveal.titles = {title};
    reveal.header = header;
    reveal.background = background;
    reveal.moneyContainer = moneyContainer;
    reveal.button = retryButton;
    reveal.buttonAnchor = {0.5f, 0.3f};
    reveal.Play();
}

void LoseController::OnRetry() {
    Global::LoadingManager::GoToLoadingMenu();
}

}  // namespace Assets::Scripts::Controllers::UI
