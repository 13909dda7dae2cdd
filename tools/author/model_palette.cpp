/*
 * Turns JSON colour values into engine colours and keeps named ones in a chain of palettes.
 * Resolve chooses by JSON type: arrays go to ParseFloats, strings starting with # to ParseHex, and
 * other strings to a search of this palette and then its outer ones. Errors travel back as text,
 * empty on success, and callers add where the value stood.
 */
#include "tools/author/model_palette.h"

#include <cctype>

namespace author {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII text,
    // hence the cast.
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

std::string ParseHex(const std::string& text, engine::Color& color) {
    const std::string digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) {
        return "colour '" + text + "' must be #rrggbb or #rrggbbaa";
    }
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return "colour '" + text + "' has a character that is not hex";
        // The digits "80" give 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return {};
}

std::string ParseFloats(const engine::Json& value, engine::Color& color) {
    if (value.size() != 3 && value.size() != 4) return "colour must have 3 or 4 numbers";
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return "colour must be numbers from 0 to 1";
        channels[i] = value[i].get<float>();
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f)) {
            return "colour channels must be from 0 to 1";
        }
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return {};
}

}  // namespace

std::string ModelPalette::AddEntries(const engine::Json& entries) {
    if (!entries.is_object()) return "must be an object of name → colour";
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        engine::Color color;
        const std::string error = Resolve(it.value(), color);
        if (!error.empty()) return "'" + it.key() + "': " + error;
        // Each entry is stored before the next is resolved, so a later one in the iteration may
        // name it. On an error the entries already stored remain.
        _entries[it.key()] = color;
    }
    return {};
}

std::string ModelPalette::Resolve(const engine::Json& value, engine::Color& color) const {
    if (value.is_array()) return ParseFloats(value, color);
    if (!value.is_string()) return "colour must be \"#rrggbb\", [r, g, b] or a palette name";
    const std::string text = value.get<std::string>();
    if (!text.empty() && text[0] == '#') return ParseHex(text, color);
    const engine::Color* found = Find(text);
    if (!found) return "no palette colour named '" + text + "'";
    color = *found;
    return {};
}

// The innermost palette that has the name wins, so an entry hides an outer one of the same name.
const engine::Color* ModelPalette::Find(const std::string& name) const {
    for (const ModelPalette* palette = this; palette; palette = palette->_outer) {
        const auto it = palette->_entries.find(name);
        if (it != palette->_entries.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace author
