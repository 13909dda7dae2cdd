/*
 * Collects the outlines at and below this object in Awake, switching each off. ShowOutline works
 * from that list, so outlines added later stay untouched.
 */
#include "enemies/target_to_kill.h"

#include "platform/reflection.h"
#include "platform/render/outline.h"

RIDGEFIRE_COMPONENT(TargetToKill, RF_FIELD(stepIndex));

void TargetToKill::Awake() {
    for (engine::Outline* outline : GetComponentsInChildren<engine::Outline>()) {
        outline->SetEnabled(false);
        _outlines.emplace_back(outline);
    }
}

void TargetToKill::ShowOutline() {
    for (const engine::Ref<engine::Outline>& outline : _outlines) {
        if (engine::Outline* shown = outline.Get()) shown->SetEnabled(true);
    }
}
