#include "platform/content/scene_loader.h"

#include <algorithm>

#include "platform/reflection.h"

namespace engine {
namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

/// Scene names are plain names: letters, digits, '_' and '-'. Anything else
/// (a path, "..") names no scene.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

std::filesystem::path SceneFilePath(const std::filesystem::path& contentDir, std::string_view name) {
    if (!IsPlainName(name)) return {};
    return contentDir / "scenes" / (std::string(name) + std::string(kSceneSuffix));
}

bool SceneExists(const std::filesystem::path& contentDir, std::string_view name) {
    const auto path = SceneFilePath(contentDir, name);
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

std::vector<std::string> ListScenes(const std::filesystem::path& contentDir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenes", error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > kSceneSuffix.size() && file.ends_with(kSceneSuffix)) {
            names.push_back(file.substr(0, file.size() - kSceneSuffix.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<SceneLoadJob> BeginSceneLoad(const std::filesystem::path& contentDir,
                                             std::string_view name) {
    if (!SceneExists(contentDir, name)) {
        throw ContentError("no scene named \"" + std::string(name) + "\" in " +
                           (contentDir / "scenes").string());
    }
    throw ContentError("scene files cannot be read yet");
}

}  // namespace engine
