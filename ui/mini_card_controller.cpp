/*
 * Writes the count it is given into the card's label with an "x" in front, so 5 reads "x5".
 */
#include "ui/mini_card_controller.h"

#include <string>

#include "platform/reflection.h"
#include "platform/ui/text.h"

RIDGEFIRE_COMPONENT(MiniCardController, RF_FIELD(bulletType), RF_FIELD(bulletCountText));

void MiniCardController::SetBulletCount(int32_t count) {
    if (engine::Text* label = bulletCountText.Get()) label->SetText("x" + std::to_string(count));
}
