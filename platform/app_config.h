#pragma once
// The application's configuration in the content folder, app.json:
//
//   { "productName": "Ridgefire" }
//
// Read once at start-up. A missing file keeps the built-in values; a
// malformed one is logged (naming the file and the field) and keeps them too.

#include <filesystem>

namespace engine {

class AppConfig {
public:
    AppConfig() = delete;

    /// Applies contentDir/app.json to Application. False when the file exists
    /// but could not be used.
    static bool Load(const std::filesystem::path& contentDir);
};

}  // namespace engine
