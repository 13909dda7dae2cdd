/*
 * Turns an open marker into a ticked one by recolouring its line, swapping the step icon and
 * destroying the target icon. Awake has to run before Validate, since it loads the sprite that
 * Validate puts in place.
 */
#include "ui/step_indicator_element.h"

#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/ui/image.h"

using namespace engine;

RIDGEFIRE_COMPONENT(StepIndicatorElement, RF_FIELD(index), RF_FIELD(line), RF_FIELD(stepIcon),
                    RF_FIELD(targetIcon), RF_FIELD(_checkColor));

void StepIndicatorElement::Awake() {
    _checkIconPrefab = Resources::Load<Sprite>("Images/icon-checked");
}

void StepIndicatorElement::Validate() {
    if (Image* connector = line.Get()) connector->color = _checkColor;
    if (Image* icon = stepIcon.Get()) {
        icon->SetSprite(_checkIconPrefab);
        // The check icon is shown at full scale, whatever scale the step icon had.
        icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (Image* target = targetIcon.Get()) Destroy(&target->gameObject());
}
