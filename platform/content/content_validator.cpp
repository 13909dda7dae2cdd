/*
 * Tries to load everything in a content folder and collects what goes wrong. Settings, resources
 * and scenes share one ResourceCache and go through the same `check` wrapper, which turns an
 * exception into a finding and lets the next step run.
 */
#include "platform/content/content_validator.h"

#include <algorithm>

#include "platform/content/resource_cache.h"
#include "platform/content/resource_loaders.h"
#include "platform/content/resource_path.h"
#include "platform/content/scene_loader.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error-code overloads keep the walk from throwing: a missing folder yields an empty list,
    // and a failed step ends the walk with the files found so far.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the findings in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<ContentFinding> ValidateContent(const std::filesystem::path& contentDir) {
    std::vector<ContentFinding> findings;
    ResourceCache cache(contentDir);
    auto check = [&](const auto& step) {
        try {
            step();
        } catch (const ContentFault& fault) {
            findings.push_back(fault.Finding());
        } catch (const ContentError& error) {
            findings.push_back({"", "", "", error.what()});
        }
    };

    check([&] { cache.Settings(); });

    const std::filesystem::path resources = contentDir / "resources";
    for (const std::filesystem::path& file : FilesBelow(resources)) {
        std::string extension;
        const ResourceLoader* loader =
            ResourceLoaders::ForFileName(file.filename().string(), &extension);
        if (!loader) continue;
        const std::string relative = file.lexically_relative(resources).generic_string();
        // Resource paths carry no extension: "Meshes/rock.mesh" with ".mesh" becomes
        // "Meshes/rock".
        const std::string path = relative.substr(0, relative.size() - extension.size());
        if (const std::string problem = ResourcePathProblem(path); !problem.empty()) {
            findings.push_back({cache.DisplayName(file), "", "", "cannot be loaded: " + problem});
            continue;
        }
        check([&] { cache.Require(path, loader->type); });
    }

    for (const std::string& name : ListScenes(contentDir)) {
        // An empty path means the name is not allowed, so the scene is reported here and not
        // loaded.
        if (SceneFilePath(contentDir, name).empty()) {
            findings.push_back({"scenes/" + name + ".scene.json", "", "",
                                "scene names use letters, digits, '_' and '-' only"});
            continue;
        }
        check([&] {
            const auto job = BeginSceneLoad(cache, name);
            // Loading works in steps, so it is driven to completion here; an exception from any
            // step ends this scene only.
            while (job->Advance() < 1.0f) {
            }
        });
    }
    return findings;
}

}  // namespace engine
