#pragma once
// Where the game finds its content and keeps its data.

#include <filesystem>

namespace engine {

/// The per-user data folder of the game (SDL's preference path), created if needed.
std::filesystem::path DefaultDataDir();
/// The built content folder: `content/` next to the executable's folder
/// (build/app/artillery → build/content), or the RIDGEFIRE_CONTENT environment variable.
std::filesystem::path DefaultContentDir();

}  // namespace engine
