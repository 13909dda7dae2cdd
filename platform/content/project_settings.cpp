/*
 * Reads a project's tag and layer names and answers look-ups on them. Load starts from the
 * built-in names, adds those in the file and throws a ContentFault at the first problem, so no
 * half-read settings are returned. The names stay in this object until ApplyLayerNames hands them
 * to Layers.
 */
#include "platform/content/project_settings.h"

#include <algorithm>
#include <charconv>

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"

namespace engine {
namespace {

[[noreturn]] void FailSettings(std::string field, std::string message) {
    throw ContentFault({ProjectSettings::kFileName, "", std::move(field), std::move(message)});
}

/// "8" → 8; anything but a plain number → -1.
int ParseLayerIndex(const std::string& text) {
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be used up: "8a" stops at the "a" and gives -1, as does a number too
    // large for an int.
    return error == std::errc() && end == text.data() + text.size() ? index : -1;
}

}  // namespace

ProjectSettings::ProjectSettings() : _tags{"Untagged", "MainCamera"} {
    // Built-in layers are filled in first, so look-ups find them and Load can refuse a game layer
    // that reuses one of their names.
    for (int layer = 0; layer < Layers::kFirstGameLayer; ++layer) {
        _layers[size_t(layer)] = std::string(Layers::LayerToName(layer));
    }
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& contentDir) {
    ProjectSettings settings;
    const std::filesystem::path path = contentDir / kFileName;
    std::error_code ignored;
    // A missing file is allowed and leaves just the built-in names; a failed existence check
    // counts as missing.
    if (!std::filesystem::exists(path, ignored)) return settings;

    const Json document = ParseContentJson(ReadContentText(path, kFileName), kFileName);
    if (!document.is_object()) FailSettings("", "expected an object with \"tags\" and \"layers\"");
    if (const std::string key = FirstUnknownKey(document, {"tags", "layers"}); !key.empty()) {
        FailSettings(key, "unknown setting");
    }
    if (document.contains("tags")) {
        const Json& tags = document["tags"];
        if (!tags.is_array()) FailSettings("tags", "expected an array of names");
        // This must be set before the loop. Until then KnowsTag accepts every tag, so each one
        // would look known and none would be stored. An empty array also counts as a list, leaving
        // only the built-in tags known.
        settings._tagsListed = true;
        for (const Json& tag : tags) {
            if (!tag.is_string() || tag.get<std::string>().empty()) {
                FailSettings("tags", "expected an array of names");
            }
            // A tag listed twice, or a built-in one listed again, is harmless.
            if (!settings.KnowsTag(tag.get<std::string>()))
                settings._tags.push_back(tag.get<std::string>());
        }
    }
    if (document.contains("layers")) {
        const Json& layers = document["layers"];
        if (!layers.is_object())
            FailSettings("layers", "expected an object of \"index\": \"name\"");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            const int index = ParseLayerIndex(it.key());
            const std::string field = "layers." + it.key();
            // The -1 for a key that is not a number falls below the lower bound and gets the same
            // message.
            if (index < Layers::kFirstGameLayer || index >= Layers::kCount) {
                FailSettings(field, "the game names layers " +
                                        std::to_string(Layers::kFirstGameLayer) + " to " +
                                        std::to_string(Layers::kCount - 1));
            }
            if (!it.value().is_string() || it.value().get<std::string>().empty()) {
                FailSettings(field, "expected a layer name");
            }
            const std::string name = it.value().get<std::string>();
            // Checks built-in names and those read earlier in this loop, so a name leads to one
            // layer only. The test is >= 0 because layer 0 is a valid match.
            if (settings.LayerFromName(name) >= 0) {
                FailSettings(field, "the name \"" + name + "\" is already layer " +
                                        std::to_string(settings.LayerFromName(name)));
            }
            settings._layers[size_t(index)] = name;
        }
    }
    return settings;
}

int ProjectSettings::LayerFromName(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so without this an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const auto it = std::find(_layers.begin(), _layers.end(), name);
    return it == _layers.end() ? -1 : int(it - _layers.begin());
}

const std::string& ProjectSettings::LayerName(int layer) const {
    // Static, so the returned reference stays valid when the layer is out of range.
    static const std::string none;
    return layer >= 0 && layer < Layers::kCount ? _layers[size_t(layer)] : none;
}

void ProjectSettings::ApplyLayerNames() const {
    for (int layer = Layers::kFirstGameLayer; layer < Layers::kCount; ++layer) {
        // Unnamed layers are passed on too, as empty strings; the built-in ones are left alone.
        Layers::SetName(layer, _layers[size_t(layer)]);
    }
}

std::string ProjectSettings::DescribeLayers() const {
    std::string text;
    for (int i = 0; i < Layers::kCount; ++i) {
        // Only named layers are listed, in index order, as in: 8 "Ground", 9 "Water".
        if (_layers[size_t(i)].empty()) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(i) + " \"" + _layers[size_t(i)] + "\"";
    }
    return text;
}

bool ProjectSettings::KnowsTag(std::string_view tag) const {
    // Without a tag list in the settings, any tag is accepted; with one, the match is exact and
    // case-sensitive.
    return !_tagsListed || std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

}  // namespace engine
