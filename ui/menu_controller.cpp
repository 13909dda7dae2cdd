/*
 * Switches a screen on and off through the active flag of `content` and hands out the canvas found
 * in Awake.
 */
#include "ui/menu_controller.h"

#include "platform/reflection.h"
#include "platform/ui/canvas.h"

namespace Assets::Scripts::Controllers::UI {

RIDGEFIRE_COMPONENT(MenuController, RF_FIELD(content));

void MenuController::Awake() {
    _canvas = GetComponent<engine::Canvas>();
}

void MenuController::Hide(std::function<void()> onHide) {
    if (engine::GameObject* root = content.Get()) root->SetActive(false);
    // Runs even when `content` is empty, so the caller's follow-up step is not lost.
    if (onHide) onHide();
}

void MenuController::Show(bool /*isAnimate*/) {
    if (engine::GameObject* root = content.Get()) root->SetActive(true);
}

engine::Canvas* MenuController::GetCanvas() const {
    return _canvas.Get();
}

}  // namespace Assets::Scripts::Controllers::UI
