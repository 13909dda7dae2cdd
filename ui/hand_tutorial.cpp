/*
 * Moves the hand hint by changing its parent. Start records where the hand was authored, the cards
 * of that row and the Play button; LateUpdate then asks Target every frame where the hand belongs.
 * Target only reads the state the cards keep, so the hand follows a money change once the cards
 * have refreshed.
 */
#include "ui/hand_tutorial.h"

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/card_controller.h"
#include "ui/main_menu_controller.h"

RIDGEFIRE_COMPONENT(HandTutorial);

using Assets::Scripts::Controllers::UI::MainMenuController;

namespace {

// No price is compared here: the button's clickable flag, kept by the card's own refresh, carries
// the answer.
bool Affordable(const CardController& card) {
    const engine::Button* buy = card.buyButton.Get();
    return !card.IsLock() && buy && buy->interactable && buy->gameObject().ActiveInHierarchy();
}

}  // namespace

void HandTutorial::Start() {
    // Has to be read before the first LateUpdate, because after a move the parent is the current
    // target.
    _home = transform().Parent();
    engine::Transform* row = _home ? _home->Parent() : nullptr;
    if (row) {
        _row = &row->gameObject();
        // Inactive cards are gathered too; Target tests activity each frame, so a card shown later
        // can still be picked.
        for (CardController* card : row->gameObject().GetComponentsInChildren<CardController>(true))
            _cards.emplace_back(card);
    }
    const auto* menu = gameObject().GetScene().FindObjectOfType<MainMenuController>(true);
    if (const engine::RectTransform* play = menu ? menu->playButton.Get() : nullptr)
        _playButton = &play->transform();
}

void HandTutorial::LateUpdate() {
    engine::Transform* target = Target();
    if (target && transform().Parent() != target) transform().SetParent(target, false);
}

const engine::Transform* HandTutorial::PointedAt() const {
    return transform().Parent();
}

engine::Transform* HandTutorial::Target() const {
    // With the row hidden the hand stays hidden on its card.
    const engine::GameObject* row = _row.Get();
    if (!row || !row->ActiveInHierarchy()) return _home.Get();
    for (const engine::Ref<CardController>& each : _cards) {
        CardController* card = each.Get();
        if (card && card->gameObject().ActiveInHierarchy() && Affordable(*card))
            return &card->transform();
    }
    return _playButton ? _playButton.Get() : _home.Get();
}
