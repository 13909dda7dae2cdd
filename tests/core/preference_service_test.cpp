/*
 * Checks how PreferenceService maps C++ types onto the integer, float and text entries of
 * PlayerPrefs. Most tests write through one of the two and read through the other, which pins the
 * stored form as well as the round trip. Booleans and small integers become integers, real numbers
 * become floats, and wide integers, dates and JSON for other types become text. Absent or damaged
 * entries give the caller's default, except for JSON types, which give an empty value.
 */
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/preference_service.h"
#include "platform/log.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;
using Tarvello::Storage::DateTime;
using Tarvello::Storage::PreferenceService;

// Stands for a type without special treatment in the service. The defaulted comparison is exact,
// so `zoom` is given values such as 1.25 that binary floating point holds exactly.
struct LoadoutPreset {
    std::string name;
    std::vector<int> shells;
    double zoom = 1.0;
    friend bool operator==(const LoadoutPreset&, const LoadoutPreset&) = default;
};
// Generates the JSON conversions, which are found by argument-dependent lookup and so must share
// the struct's namespace. A field left out of this list would be lost in storage, and reading
// throws if a listed one is missing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LoadoutPreset, name, shells, zoom)

class PreferenceServiceTest : public testsupport::EngineTest {};

TEST_F(PreferenceServiceTest, BooleansAreStoredAsZeroOrOne) {
    EXPECT_TRUE(PreferenceService::Get<bool>("flag", true));
    EXPECT_FALSE(PreferenceService::Get<bool>("flag", false));
    PreferenceService::Set<bool>("flag", false);
    // The default of -1 can be neither stored form, so a 0 here proves that an integer entry was
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 0);
    EXPECT_FALSE(PreferenceService::Get<bool>("flag", true));
    PreferenceService::Set<bool>("flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);

    // Any other non-zero number in the entry, such as 5, also reads as true.
    PlayerPrefs::SetInt("flag", 5);
    EXPECT_TRUE(PreferenceService::Get<bool>("flag", false));
}

TEST_F(PreferenceServiceTest, SmallIntegersUseIntegerEntries) {
    EXPECT_EQ(PreferenceService::Get<int32_t>("count", 42), 42);
    PreferenceService::Set<int16_t>("short", int16_t(-1234));
    PreferenceService::Set<int32_t>("count", std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("short"), -1234);
    EXPECT_EQ(PreferenceService::Get<int16_t>("short", int16_t(0)), -1234);
    EXPECT_EQ(PreferenceService::Get<int32_t>("count", 0), std::numeric_limits<int32_t>::min());
}

TEST_F(PreferenceServiceTest, RealNumbersGoThroughSinglePrecision) {
    EXPECT_EQ(PreferenceService::Get<float>("absent", 2.5f), 2.5f);
    // The default is narrowed as well: 0.1 comes back as the double nearest to 0.1f, just as if it
    // had been stored.
    EXPECT_EQ(PreferenceService::Get<double>("absent", 0.1), double(0.1f));

    PreferenceService::Set<double>("ratio", 0.1);
    EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 0.1f);
    EXPECT_EQ(PreferenceService::Get<double>("ratio", 0.0), double(0.1f));
    EXPECT_NE(PreferenceService::Get<double>("ratio", 0.0), 0.1);

    PreferenceService::Set<long double>("price", 19.99L);
    EXPECT_EQ(PreferenceService::Get<long double>("price", 0.0L), static_cast<long double>(19.99f));
}

TEST_F(PreferenceServiceTest, TextAndWideIntegersUseTextEntries) {
    PreferenceService::Set<std::string>("name", "Gunner \"7\"");
    EXPECT_EQ(PreferenceService::Get<std::string>("name", ""), "Gunner \"7\"");
    EXPECT_EQ(PreferenceService::Get<std::string>("absent", "none"), "none");

    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so a detour
    // through floating point would change it. The default of 1 matches none of the values and
    // would reveal a failed read.
    for (const int64_t value :
         {int64_t(0), int64_t(9007199254740993), std::numeric_limits<int64_t>::min()}) {
        PreferenceService::Set<int64_t>("wide", value);
        EXPECT_EQ(PlayerPrefs::GetString("wide"), std::to_string(value));
        EXPECT_EQ(PreferenceService::Get<int64_t>("wide", 1), value);
    }
    EXPECT_EQ(PreferenceService::Get<int64_t>("absent", -77), -77);
    PlayerPrefs::SetString("wide", "12abc");
    // The whole text must be a number: the leading 12 is not used and the default 3 is returned.
    EXPECT_EQ(PreferenceService::Get<int64_t>("wide", 3), 3);
}

TEST_F(PreferenceServiceTest, DatesRoundTripToTheNanosecond) {
    using namespace std::chrono;
    // The third moment lies one day and 123 ns before the epoch. Truncating it toward zero would
    // leave a fraction of -123 ns; rounding down gives 999999877 ns within the second before.
    const DateTime moments[] = {
        DateTime(nanoseconds(1741944413589793238)),  // 2025-03-14T09:26:53.589793238Z
        DateTime{},                                  // the epoch
        DateTime(nanoseconds(-86'400'000'000'123)),  // before the epoch
        time_point_cast<DateTime::duration>(sys_days(year(2024) / February / 29) + hours(23) +
                                            minutes(59) + seconds(59)),
    };
    for (const DateTime moment : moments) {
        PreferenceService::Set<DateTime>("when", moment);
        EXPECT_EQ(PreferenceService::Get<DateTime>("when", DateTime{}), moment)
            << PlayerPrefs::GetString("when");
    }
    PreferenceService::Set<DateTime>("when", moments[0]);
    EXPECT_EQ(PlayerPrefs::GetString("when"), "2025-03-14T09:26:53.589793238Z");

    const DateTime fallback = moments[3];
    EXPECT_EQ(PreferenceService::Get<DateTime>("absent", fallback), fallback);
    // Besides text in the wrong layout, this covers well-formed text with impossible values: a
    // thirtieth of February and an hour of 24. They are rejected and not carried over into the
    // next month or day.
    for (const char* damaged : {"", "2025-02-30T00:00:00.000000000Z", "2025-03-14 09:26:53",
                                "2025-03-14T24:00:00.000000000Z"}) {
        PlayerPrefs::SetString("when", damaged);
        EXPECT_EQ(PreferenceService::Get<DateTime>("when", fallback), fallback) << damaged;
    }
}

TEST_F(PreferenceServiceTest, OtherTypesAreStoredAsJson) {
    const LoadoutPreset preset{"salvo run", {3, 3, 1}, 1.25};
    PreferenceService::Set("preset", preset);
    EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString("preset"))["name"], "salvo run");
    EXPECT_EQ(PreferenceService::Get("preset", LoadoutPreset{}), preset);

    // The default is never used: absent and damaged entries read as an empty value.
    const LoadoutPreset fallback{"fallback", {1}, 2.0};
    // The empty value is a default-constructed preset, so `zoom` is 1.0 from its initializer and
    // not the fallback's 2.0.
    EXPECT_EQ(PreferenceService::Get("absent", fallback), LoadoutPreset{});

    std::vector<std::string> warnings;
    // The sink refers to the local `warnings`, so the previous one must be back before this test
    // returns. That is why the fatal assertion comes only after SetSink(previous).
    const auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    // This text lacks its closing brace and fails to parse. The next one parses but holds a number
    // where `name` needs a string, so it fails on conversion. Each logs one warning, which makes
    // two.
    PlayerPrefs::SetString("preset", "{\"name\": 4");
    EXPECT_EQ(PreferenceService::Get("preset", fallback), LoadoutPreset{});
    PlayerPrefs::SetString("preset", "{\"name\": 4}");
    EXPECT_EQ(PreferenceService::Get("preset", fallback), LoadoutPreset{});
    engine::Log::SetSink(previous);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"preset\""), std::string::npos);
}

TEST_F(PreferenceServiceTest, DeleteAllErasesEverything) {
    // One integer entry and one text entry, so the erasure is checked for both kinds of storage.
    PreferenceService::Set<int32_t>("CurrentLevel", 9);
    PreferenceService::Set<std::string>("name", "x");
    PreferenceService::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

}  // namespace
