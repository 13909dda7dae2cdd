#pragma once
// Reads a level description (content/levels/LevelN.level.json, docs/levels.md)
// into a LevelDescription. Bad input throws engine::ContentFault naming the
// file and the field; the checks that need the catalogue or the route's
// geometry are the generator's.

#include <filesystem>
#include <string>

#include "tools/author/level_description.h"

namespace author {

class LevelParser {
public:
    static constexpr const char* kExtension = ".level.json";

    /// `displayName` names the file in messages ("levels/Level3.level.json");
    /// the scene name is the file name without the extension.
    static LevelDescription ParseFile(const std::filesystem::path& path,
                                      const std::string& displayName);
    static LevelDescription Parse(const engine::Json& document, const std::string& displayName,
                                  const std::string& sceneName);
};

}  // namespace author
