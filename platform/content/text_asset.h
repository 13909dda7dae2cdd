#pragma once
// Plain text and JSON resources: Resources::Load<TextAsset>("Data/credits")
// reads Data/credits.txt (or .json) as text; Resources::Load<Json>("Data/table")
// parses Data/table.json.

#include <string>

namespace engine {

struct TextAsset {
    std::string text;
};

}  // namespace engine
