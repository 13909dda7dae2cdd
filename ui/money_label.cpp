/*
 * Writes the stored money into the Text beside it once, in Start; it does not follow later
 * changes.
 */
#include "ui/money_label.h"

#include <string>

#include "core/money_database.h"
#include "platform/reflection.h"
#include "platform/ui/text.h"

RIDGEFIRE_COMPONENT(MoneyLabel);

void MoneyLabel::Start() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(std::to_string(MoneyDatabase::GetMoney()));
}
