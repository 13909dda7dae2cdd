/*
 * Reads a progress number from the preference store and heals the entry when its kind or range is
 * wrong. Read returns a sound entry directly; otherwise NearestInteger derives a replacement,
 * Describe words the warning, and one transaction writes both the set-aside copy and the repaired
 * value. A plain read can therefore write to the store.
 */
#include "core/stored_count.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/prefs/player_prefs.h"

using engine::PrefsEntry;

namespace {

constexpr size_t kQuotedTextLength = 32;

/// The value an entry of another kind or range stands for, when it says one.
std::optional<int64_t> NearestInteger(const PrefsEntry& entry) {
    switch (entry.kind) {
        case PrefsEntry::Kind::Int:
            return entry.intValue;
        case PrefsEntry::Kind::Float:
            if (!std::isfinite(entry.floatValue)) return std::nullopt;
            // The clamp has to come before the cast, because converting a double beyond the
            // int64_t range is undefined; 9.0e18 lies just inside it. 2.6 becomes 3, and halves
            // round away from zero.
            return int64_t(std::clamp(std::round(entry.floatValue), -9.0e18, 9.0e18));
        case PrefsEntry::Kind::Text: {
            int64_t value = 0;
            const char* begin = entry.textValue.data();
            const char* end = begin + entry.textValue.size();
            const auto [stop, error] = std::from_chars(begin, end, value);
            // The number must fill the whole text: "12" gives 12, while "12a", an empty text or a
            // number too large for int64_t gives nothing.
            if (error != std::errc() || stop != end) return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

std::string Describe(const PrefsEntry& entry) {
    switch (entry.kind) {
        case PrefsEntry::Kind::Int:
            return std::to_string(entry.intValue);
        case PrefsEntry::Kind::Float:
            return "the float " + std::to_string(entry.floatValue);
        case PrefsEntry::Kind::Text: {
            std::string text = entry.textValue.substr(0, kQuotedTextLength);
            if (entry.textValue.size() > kQuotedTextLength) text += "...";
            return "the text \"" + text + "\"";
        }
    }
    return "?";
}

}  // namespace

int32_t StoredCount::Read(std::string_view key, int32_t absent, int32_t min, int32_t max) {
    const PrefsEntry* entry = engine::PlayerPrefs::Find(key);
    if (!entry) return absent;
    if (entry->kind == PrefsEntry::Kind::Int && entry->intValue >= min && entry->intValue <= max) {
        return int32_t(entry->intValue);
    }
    const std::optional<int64_t> nearest = NearestInteger(*entry);
    // With a range of 1 to 999999, a stored 0 becomes 1, while the text "abc" yields `absent`,
    // which is not clamped itself.
    const int32_t repaired = nearest ? int32_t(std::clamp<int64_t>(*nearest, min, max)) : absent;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string aside = std::string(key) + ".repaired-" + std::to_string(stamp);
    engine::Log::Warning("preferences: \"" + std::string(key) + "\" held " + Describe(*entry) +
                         ", not a value from " + std::to_string(min) + " to " +
                         std::to_string(max) + "; kept it as \"" + aside + "\" and repaired it to " +
                         std::to_string(repaired));
    engine::PrefsTransaction repair;
    repair.Set(aside, *entry).SetInt(key, repaired).Commit();
    return repaired;
}

int32_t StoredCount::AddSaturated(int32_t a, int32_t b, int32_t min, int32_t max) {
    // The sum is formed in 64 bits, where two int32_t values cannot overflow: 2147483647 + 1 is
    // 2147483648 there and is then cut to max.
    return int32_t(std::clamp<int64_t>(int64_t(a) + int64_t(b), min, max));
}
