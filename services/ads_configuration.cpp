/*
 * Reads the advertisement unit ids from a JSON file into one static record, from which the
 * accessors return references. The first accessor call loads the default file unless Load has
 * already run. Each load starts from an empty record, and each field is checked on its own, so a
 * bad field costs only its own unit.
 */
#include "services/ads_configuration.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/log.h"
#include "platform/services/mobile_ads.h"

namespace Assets::Scripts::Ads {
namespace {

struct Units {
    // True once a load was attempted, even a failed one.
    bool loaded = false;
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

Units& TheUnits() {
    static Units units;
    return units;
}

// A failed load is not tried again here; only another call to Load reads a file again.
const Units& LoadedUnits() {
    if (!TheUnits().loaded) AdsConfiguration::Load(AdsConfiguration::DefaultFile());
    return TheUnits();
}

/// The unit named `field` of the "android" object, or empty text with a log line.
std::string ReadUnit(const nlohmann::json& android, const char* field, const std::string& fileName,
                     bool& ok) {
    const auto found = android.find(field);
    if (found == android.end() || !found->is_string()) {
        engine::Log::Error("ads: " + fileName + ": android." + field + ": expected an ad unit id");
        ok = false;
        return "";
    }
    const std::string unit = found->get<std::string>();
    if (!engine::MobileAds::IsValidAdUnitId(unit)) {
        engine::Log::Error("ads: " + fileName + ": android." + field + ": \"" + unit +
                           "\" is not an ad unit id (application part/unit part)");
        ok = false;
        return "";
    }
    return unit;
}

}  // namespace

// The reference points into the static record, so a later Load changes the text seen through it.
const std::string& AdsConfiguration::BANNER_AD_UNIT_ANDROID() {
    return LoadedUnits().banner;
}
const std::string& AdsConfiguration::INTERSTITIEL_AD_UNIT_ANDROID() {
    return LoadedUnits().interstitial;
}
const std::string& AdsConfiguration::REWARD_AD_UNIT_ANDROID() {
    return LoadedUnits().rewarded;
}

bool AdsConfiguration::Load(const std::filesystem::path& file) {
    Units& units = TheUnits();
    // Cleared and marked before the early returns below, so a failure leaves no units from an
    // earlier file and does not repeat on every access.
    units = Units{};
    units.loaded = true;
    const std::string fileName = file.string();
    std::ifstream stream(file);
    if (!stream) {
        engine::Log::Error("ads: " + fileName + " not found; no advertisement will load");
        return false;
    }
    // The false argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested next.
    const nlohmann::json root = nlohmann::json::parse(stream, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("ads: " + fileName + ": not a JSON object");
        return false;
    }
    const auto android = root.find("android");
    if (android == root.end() || !android->is_object()) {
        engine::Log::Error("ads: " + fileName + ": android: expected an object with the ad units");
        return false;
    }
    // Shared by the three reads, so one load logs every bad field. With only "interstitial"
    // malformed, the banner and rewarded units are still set and the result is false.
    bool ok = true;
    units.banner = ReadUnit(*android, "banner", fileName, ok);
    units.interstitial = ReadUnit(*android, "interstitial", fileName, ok);
    units.rewarded = ReadUnit(*android, "rewarded", fileName, ok);
    return ok;
}

std::filesystem::path AdsConfiguration::DefaultFile() {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    // A content folder set in the options of a running engine wins; otherwise the default folder
    // is used.
    const std::filesystem::path contentDir = engine && !engine->Options().contentDir.empty()
                                                 ? engine->Options().contentDir
                                                 : engine::DefaultContentDir();
    return contentDir / "ads.json";
}

}  // namespace Assets::Scripts::Ads
