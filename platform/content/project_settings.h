#pragma once
// Project settings from content/settings.json: the tags content may use and
// the names of the game's layers (8–31; 0–7 belong to the engine).
//
//   { "tags": ["Player", "Bullet", "Ground"], "layers": { "8": "Ground", "9": "Enemies" } }
//
// A content folder without settings.json knows the built-in names only and
// accepts any tag.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/layers.h"

namespace engine {

class ProjectSettings {
public:
    static constexpr const char* kFileName = "settings.json";

    /// The engine's layers (Layers: "Default", "TransparentFX", "Ignore Raycast",
    /// "Water", "UI") and tags ("Untagged", "MainCamera").
    ProjectSettings();
    /// Reads <contentDir>/settings.json; throws ContentFault when it is malformed.
    static ProjectSettings Load(const std::filesystem::path& contentDir);

    /// The layer of a name, or -1.
    int LayerFromName(std::string_view name) const;
    /// The name of a layer, "" when unnamed.
    const std::string& LayerName(int layer) const;
    /// Named layers as "index name" pairs, for messages.
    std::string DescribeLayers() const;
    /// Names the game's layers (8–31) in the Layers table as these settings do,
    /// clearing the others: the running content's names.
    void ApplyLayerNames() const;

    bool KnowsTag(std::string_view tag) const;
    /// The built-in tags followed by the listed ones.
    const std::vector<std::string>& Tags() const { return _tags; }

private:
    std::array<std::string, Layers::kCount> _layers;
    std::vector<std::string> _tags;
    bool _tagsListed = false;
};

}  // namespace engine
