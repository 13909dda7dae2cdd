/*
 * Runs the ad unit configuration against the committed ads.json and against small broken
 * documents, checking both the error lines it logs and the unit ids it ends up with. The loaded
 * units are state shared by the whole process, so the fixture loads the committed file again after
 * each test. Broken documents go through LoadText, which writes them to a temp file, captures
 * errors during the load and returns them to be checked beside the getters.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/services/mobile_ads.h"
#include "services/ads_configuration.h"
#include "tests/support/engine_test.h"

namespace {

using Assets::Scripts::Ads::AdsConfiguration;

class AdsConfigurationTest : public testsupport::EngineTest {
protected:
    ~AdsConfigurationTest() override {
        AdsConfiguration::Load(testsupport::SourceDir() / "content" / "ads.json");
    }

    /// Loads `text` as the configuration and returns the error lines.
    std::vector<std::string> LoadText(const std::string& text) {
        const auto file = Temp().Path() / "ads.json";
        // The stream is a temporary, closed at the end of this statement, so Load finds the full
        // text on disk.
        std::ofstream(file) << text;
        std::vector<std::string> errors;
        const auto previous =
            engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            });
        AdsConfiguration::Load(file);
        // The lambda refers to the local vector, so the previous sink must be back before this
        // method returns.
        engine::Log::SetSink(previous);
        return errors;
    }
};

TEST_F(AdsConfigurationTest, CommittedUnitsAreWellFormedAndDistinct) {
    ASSERT_TRUE(AdsConfiguration::Load(testsupport::SourceDir() / "content" / "ads.json"));
    const std::string units[] = {AdsConfiguration::BANNER_AD_UNIT_ANDROID(),
                                 AdsConfiguration::INTERSTITIEL_AD_UNIT_ANDROID(),
                                 AdsConfiguration::REWARD_AD_UNIT_ANDROID()};
    for (const std::string& unit : units)
        EXPECT_TRUE(engine::MobileAds::IsValidAdUnitId(unit)) << unit;
    EXPECT_NE(units[0], units[1]);
    EXPECT_NE(units[1], units[2]);
}

TEST_F(AdsConfigurationTest, BadFieldIsNamedAndLeftEmpty) {
    // "a/b" is accepted, while 5 is not a string and "nounit" has no slash: two errors, in field
    // order, and the good banner id is kept.
    const auto errors =
        LoadText(R"({"android": {"banner": "a/b", "interstitial": 5, "rewarded": "nounit"}})");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ads.json: android.interstitial"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("android.rewarded"), std::string::npos) << errors[1];
    EXPECT_EQ(AdsConfiguration::BANNER_AD_UNIT_ANDROID(), "a/b");
    EXPECT_EQ(AdsConfiguration::INTERSTITIEL_AD_UNIT_ANDROID(), "");
    EXPECT_EQ(AdsConfiguration::REWARD_AD_UNIT_ANDROID(), "");
}

TEST_F(AdsConfigurationTest, MissingOrMalformedFileLeavesEveryUnitEmpty) {
    // Truncated JSON, a top-level array and an object without an android section each give one
    // error for the whole file, not one per unit.
    for (const char* text : {"{\"android\": ", "[1, 2]", "{\"ios\": {}}"}) {
        const auto errors = LoadText(text);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("ads.json"), std::string::npos);
        EXPECT_EQ(AdsConfiguration::BANNER_AD_UNIT_ANDROID(), "");
    }
    EXPECT_FALSE(AdsConfiguration::Load(Temp().Path() / "missing.json"));
    EXPECT_EQ(AdsConfiguration::REWARD_AD_UNIT_ANDROID(), "");
}

}  // namespace
