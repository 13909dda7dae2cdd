#pragma once
// Which event breaks a fracture component's object or releases a fragment.

#include <utility>

#include "platform/reflection.h"

enum class TriggerType { Collision = 0, Trigger = 1, Keyboard = 2 };

/// Authored by name ("triggerType": "Keyboard") or number.
template <>
struct engine::EnumTraits<TriggerType> {
    static constexpr std::pair<const char*, TriggerType> values[] = {
        {"Collision", TriggerType::Collision},
        {"Trigger", TriggerType::Trigger},
        {"Keyboard", TriggerType::Keyboard},
    };
};
