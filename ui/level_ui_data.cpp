/*
 * Paints one level marker: RefreshUI writes the number and gives the body and the connector one
 * colour, chosen by isUnlock.
 */
#include "ui/level_ui_data.h"

#include <string>

#include "platform/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

RIDGEFIRE_COMPONENT(LevelUIData, RF_FIELD(content), RF_FIELD(line), RF_FIELD(text),
                    RF_FIELD(bossImage), RF_FIELD(_blueColor), RF_FIELD(_whiteColor));

void LevelUIData::RefreshUI(int32_t level, bool isUnlock) {
    if (engine::Text* label = text.Get()) label->SetText(std::to_string(level));
    // Only the two images take this colour; the label's stays as it is.
    const engine::Color& color = isUnlock ? _blueColor : _whiteColor;
    if (engine::Image* body = content.Get()) body->color = color;
    if (engine::Image* connector = line.Get()) connector->color = color;
}
