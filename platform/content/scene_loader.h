#pragma once
// Reading scene files: content/scenes/<Name>.scene.json is built into a Scene
// that is not live yet (no Awake has run). The work is sliced so that an
// asynchronous load can spread it over frames: the first slice reads and
// checks the file, later ones create objects and set fields in batches.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceCache;
class Scene;

class SceneLoadJob {
public:
    virtual ~SceneLoadJob() = default;
    /// Does the next slice of work and returns the fraction done, 0–1. Throws
    /// ContentError (naming file, object path and field) on bad content.
    virtual float Advance() = 0;
    /// The built scene, once Advance() has returned 1.
    virtual std::unique_ptr<Scene> TakeScene() = 0;
};

/// The file of a scene name, or empty when the name is not a plain scene name.
std::filesystem::path SceneFilePath(const std::filesystem::path& contentDir, std::string_view name);
bool SceneExists(const std::filesystem::path& contentDir, std::string_view name);
/// Every scene name in the content folder, sorted.
std::vector<std::string> ListScenes(const std::filesystem::path& contentDir);
/// Starts reading a scene; throws ContentError when there is no such scene.
/// Resources come from the shared cache of the content folder.
std::unique_ptr<SceneLoadJob> BeginSceneLoad(const std::filesystem::path& contentDir,
                                             std::string_view name);
/// The same with resources from a given cache (the validator's own).
std::unique_ptr<SceneLoadJob> BeginSceneLoad(ResourceCache& cache, std::string_view name);

}  // namespace engine
