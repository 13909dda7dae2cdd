#pragma once
// Typed access to the preference store. The store keeps integers, floats and
// texts; the value's type picks the entry kind:
//
//   bool                        integer 1/0; any non-zero integer reads as true
//   16- and 32-bit integers     integer
//   float, double, long double  float (single precision: a double comes back rounded)
//   text, 64-bit integers,      text: the value itself, the decimal digits, or
//   dates and times             an ISO 8601 UTC time with nanoseconds
//   anything else               text holding the value as JSON
//
// long double stands for the decimal type of other platforms. A JSON type opts
// in through nlohmann's conversion trait, for a struct usually
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Struct, field, ...). A JSON read never uses
// the default: an absent entry reads as a value-initialised T, and so does a
// damaged one (with a warning naming the key).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/prefs/player_prefs.h"

namespace Tarvello::Storage {

/// The date-and-time type of stored values.
using DateTime = std::chrono::system_clock::time_point;

/// A type stored as JSON text.
template <class T>
concept JsonStorable = std::is_default_constructible_v<T> &&
    requires(nlohmann::json& json, const T& value) {
    json = value;
    json.template get<T>();
};

class PreferenceService {
public:
    PreferenceService() = delete;

    template <class T>
    static T Get(std::string_view key, const T& defaultValue);
    template <class T>
    static void Set(std::string_view key, const T& value);
    /// Erases every entry of the store: all progress and settings of the game.
    static void DeleteAll();

    // Text forms of the values kept as text; parsing fails on anything the
    // matching writer would not produce.
    static std::string Int64ToText(int64_t value);
    static std::optional<int64_t> Int64FromText(std::string_view text);
    static std::string DateTimeToText(DateTime value);
    static std::optional<DateTime> DateTimeFromText(std::string_view text);

private:
    template <class T>
    static constexpr bool kIsInteger = std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>;
    template <class T>
    static constexpr bool kIsInt64 = std::is_integral_v<T>&& std::is_signed_v<T> && sizeof(T) == 8;
    template <class T>
    static constexpr bool kIsText = std::is_convertible_v<const T&, std::string_view>;

    static void WarnDamagedJson(std::string_view key, const char* problem);
};

template <class T>
T PreferenceService::Get(std::string_view key, const T& defaultValue) {
    using engine::PlayerPrefs;
    if constexpr (std::is_same_v<T, bool>) {
        return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
    } else if constexpr (kIsInteger<T>) {
        return static_cast<T>(PlayerPrefs::GetInt(key, defaultValue));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(PlayerPrefs::GetFloat(key, static_cast<float>(defaultValue)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return PlayerPrefs::GetString(key, defaultValue);
    } else if constexpr (kIsInt64<T>) {
        const auto parsed = Int64FromText(PlayerPrefs::GetString(key, Int64ToText(defaultValue)));
        return parsed ? static_cast<T>(*parsed) : defaultValue;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return DateTimeFromText(PlayerPrefs::GetString(key, DateTimeToText(defaultValue)))
            .value_or(defaultValue);
    } else {
        static_assert(JsonStorable<T>,
                      "this type has no preference encoding: give it nlohmann to_json/from_json "
                      "(NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE) to store it as JSON");
        const std::string text = PlayerPrefs::GetString(key, "");
        if (text.empty()) return T{};
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            WarnDamagedJson(key, "is not JSON");
            return T{};
        }
        try {
            return json.template get<T>();
        } catch (const nlohmann::json::exception&) {
            WarnDamagedJson(key, "does not match the stored type");
            return T{};
        }
    }
}

template <class T>
void PreferenceService::Set(std::string_view key, const T& value) {
    using engine::PlayerPrefs;
    if constexpr (std::is_same_v<T, bool>) {
        PlayerPrefs::SetInt(key, value ? 1 : 0);
    } else if constexpr (kIsInteger<T>) {
        PlayerPrefs::SetInt(key, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        PlayerPrefs::SetFloat(key, static_cast<float>(value));
    } else if constexpr (kIsText<T>) {
        PlayerPrefs::SetString(key, std::string_view(value));
    } else if constexpr (kIsInt64<T>) {
        PlayerPrefs::SetString(key, Int64ToText(value));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        PlayerPrefs::SetString(key, DateTimeToText(value));
    } else {
        static_assert(JsonStorable<T>,
                      "this type has no preference encoding: give it nlohmann to_json/from_json "
                      "(NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE) to store it as JSON");
        PlayerPrefs::SetString(key, nlohmann::json(value).dump());
    }
}

}  // namespace Tarvello::Storage
