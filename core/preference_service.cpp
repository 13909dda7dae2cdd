/*
 * Converts 64-bit integers and times to the texts kept in the preference store, and back. The
 * readers return an empty optional for text they cannot take whole, which lets the typed Get fall
 * back to the caller's default. Times pass through whole days plus a time of day in both
 * directions.
 */
#include "core/preference_service.h"

#include <charconv>
#include <cstdio>

#include "platform/log.h"

namespace Tarvello::Storage {

namespace {

using namespace std::chrono;

// "2025-03-14T09:26:53.589793238Z": the store's time in UTC, to the nanosecond.
constexpr size_t kDateTimeLength = 30;

// Accepts digits only, so a sign or a space fails; "09" gives 0, then 9. On failure `out` may hold
// a partial value and must not be used.
bool ParseDigits(std::string_view text, size_t at, size_t count, int64_t& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

void PreferenceService::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

std::string PreferenceService::Int64ToText(int64_t value) {
    return std::to_string(value);
}

std::optional<int64_t> PreferenceService::Int64FromText(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error covers text without a number and values beyond 64 bits, the
    // end pointer covers trailing characters as in "12a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string PreferenceService::DateTimeToText(DateTime value) {
    const auto nanos = time_point_cast<nanoseconds>(value);
    // Rounding down, not toward zero, keeps the time of day positive before 1970: one nanosecond
    // before the epoch becomes 1969-12-31 at 23:59:59.999999999.
    const sys_days day = floor<days>(nanos);
    const year_month_day date(day);
    const hh_mm_ss<nanoseconds> clock(nanos - day);
    char text[64];  // 30 for every year 0–9999; the rest keeps snprintf in bounds
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%09lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()));
    return text;
}

std::optional<DateTime> PreferenceService::DateTimeFromText(std::string_view text) {
    // The length is tested first, which keeps the fixed positions read after it inside the text.
    if (text.size() != kDateTimeLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.' || text[29] != 'Z') {
        return std::nullopt;
    }
    int64_t y, mo, d, h, mi, s, ns;
    if (!ParseDigits(text, 0, 4, y) || !ParseDigits(text, 5, 2, mo) ||
        !ParseDigits(text, 8, 2, d) || !ParseDigits(text, 11, 2, h) ||
        !ParseDigits(text, 14, 2, mi) || !ParseDigits(text, 17, 2, s) ||
        !ParseDigits(text, 20, 9, ns)) {
        return std::nullopt;
    }
    const year_month_day date{year(int(y)), month(unsigned(mo)), day(unsigned(d))};
    // The digits alone would let through 30 February or hour 24; a leap second written as 60 is
    // refused too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const auto value = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + nanoseconds(ns);
    // Drops what the system clock cannot hold: with ticks of 100 ns, a fraction of .589793238
    // becomes .5897932.
    return time_point_cast<DateTime::duration>(value);
}

// `problem` continues the sentence after the key, as in "is not JSON".
void PreferenceService::WarnDamagedJson(std::string_view key, const char* problem) {
    engine::Log::Warning("preferences: the entry \"" + std::string(key) + "\" " + problem +
                         "; reading it as empty");
}

}  // namespace Tarvello::Storage
