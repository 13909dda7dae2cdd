#pragma once
// The game's three ad units, read once, on first use, from the content file
// ads.json:
//
//   { "android": { "banner": "…/…", "interstitial": "…/…", "rewarded": "…/…" } }
//
// A missing or malformed file is logged (naming the file and the field) and
// leaves the units empty, so their ads fail to load and the game plays on.

#include <filesystem>
#include <string>

namespace Assets::Scripts::Ads {

class AdsConfiguration {
public:
    AdsConfiguration() = delete;

    static const std::string& BANNER_AD_UNIT_ANDROID();
    static const std::string& INTERSTITIEL_AD_UNIT_ANDROID();
    static const std::string& REWARD_AD_UNIT_ANDROID();

    /// Reads the units from `file` now, replacing what was read before. False
    /// (and logged) when the file is missing or malformed.
    static bool Load(const std::filesystem::path& file);
    /// The file read on first use: ads.json in the engine's content folder.
    static std::filesystem::path DefaultFile();
};

}  // namespace Assets::Scripts::Ads
