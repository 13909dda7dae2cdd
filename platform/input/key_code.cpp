/*
 * Converts between key codes and names by a linear search of the table built from the key list;
 * names must match exactly, including case.
 */
#include "platform/input/key_code.h"

namespace engine {

std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [name, value] : EnumTraits<KeyCode>::values) {
        if (value == key) return name;
    }
    return {};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [valueName, value] : EnumTraits<KeyCode>::values) {
        if (name == valueName) return value;
    }
    return std::nullopt;
}

}  // namespace engine
