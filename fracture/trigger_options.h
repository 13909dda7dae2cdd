#pragma once
// TriggerOptions: what breaks a fracture component's object or releases its
// fragments. One record is shared by a component and everything made from it.

#include <string>
#include <string_view>
#include <vector>

#include "fracture/shared_record.h"
#include "fracture/trigger_type.h"
#include "platform/input/key_code.h"

struct TriggerOptions {
    TriggerType triggerType = TriggerType::Collision;
    /// A collision must exceed this force (impulse length / fixed time step).
    float minimumCollisionForce = 0.0f;
    /// Only objects whose tag is in triggerAllowedTags count.
    bool filterCollisionsByTag = false;
    std::vector<std::string> triggerAllowedTags;
    /// The key of TriggerType::Keyboard.
    engine::KeyCode triggerKey = engine::KeyCode::None;

    /// The tag is in triggerAllowedTags (exact, case-sensitive).
    bool IsTagAllowed(std::string_view tag) const;
};

RIDGEFIRE_STRUCT(TriggerOptions, RF_FIELD(triggerType), RF_FIELD(minimumCollisionForce),
                 RF_FIELD(filterCollisionsByTag), RF_FIELD(triggerAllowedTags),
                 RF_FIELD(triggerKey));
FRACTURE_SHARED_RECORD(TriggerOptions);
