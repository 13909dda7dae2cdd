#include "platform/content/text_asset.h"

#include "platform/content/resources.h"

namespace engine {
namespace {

// JSON first: the validator checks a .json file with the first loader that
// claims the extension, and parsing is the stronger check.
const bool jsonLoader = Resources::RegisterLoader<Json>(
    "JSON", {".json"},
    [](const ResourceSource& source) { return std::make_shared<Json>(source.ReadJson()); });

const bool textLoader = Resources::RegisterLoader<TextAsset>(
    "TextAsset", {".txt", ".json"}, [](const ResourceSource& source) {
        return std::make_shared<TextAsset>(TextAsset{source.ReadText()});
    });

}  // namespace
}  // namespace engine
