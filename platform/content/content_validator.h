#pragma once
// Checking a whole content folder without running it: settings.json, every
// resource file a loader claims (prefabs, meshes, JSON...), and every scene,
// each built into a scene that is never woken, so every reference must resolve
// and every resource a field names must exist. The authoring tool's validate
// command calls it and adds the game's own checks.

#include <filesystem>
#include <vector>

#include "platform/content/content_fault.h"

namespace engine {

/// One finding per broken file (the first problem found in it), in file order;
/// empty when the content is sound. Needs no running engine.
std::vector<ContentFinding> ValidateContent(const std::filesystem::path& contentDir);

}  // namespace engine
