#include "platform/content/scene_loader.h"

#include <algorithm>

#include "platform/content/content_json.h"
#include "platform/content/resource_cache.h"
#include "platform/content/resources.h"
#include "platform/content/scene_builder.h"
#include "platform/reflection.h"
#include "platform/scene.h"

namespace engine {
namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";
// Work per slice of an asynchronous load, by the cost of each step (planning an
// object costs about five times creating one, setting a field a fifth), so that
// a slice stays around two milliseconds on a phone. Counts rather than a time
// budget keep headless runs frame-for-frame repeatable.
constexpr size_t kPlannedObjectsPerSlice = 128;
constexpr size_t kCreatedObjectsPerSlice = 512;
constexpr size_t kFieldsPerSlice = 2048;
// Shares of the progress bar: reading and parsing the file, planning, building.
constexpr float kParsedShare = 0.2f;
constexpr float kPlannedShare = 0.4f;

/// Scene names are plain names: letters, digits, '_' and '-'. Anything else
/// (a path, "..") names no scene.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

/// Reads a scene file: the first slice parses it, later ones plan its roots,
/// create objects and set fields in batches.
class SceneFileLoad final : public SceneLoadJob {
public:
    SceneFileLoad(ResourceCache& cache, std::string name, std::filesystem::path file)
        : _scene(std::make_unique<Scene>(std::move(name), /*live=*/false)),
          _builder(cache, *_scene),
          _file(std::move(file)),
          _displayName(cache.DisplayName(_file)) {}

    float Advance() override {
        switch (_phase) {
            case Phase::Parse:
                _document = ParseContentJson(ReadContentText(_file, _displayName), _displayName);
                _builder.BeginScene(_document, _displayName);
                _phase = Phase::Plan;
                return Progress();  // parsing is a slice of its own
            case Phase::Plan:
                _builder.PlanRoots(kPlannedObjectsPerSlice);
                break;
            case Phase::Objects:
                _builder.CreateObjects(kCreatedObjectsPerSlice);
                break;
            case Phase::Fields:
                _builder.SetFields(kFieldsPerSlice);
                break;
            case Phase::Done:
                break;
        }
        // Step past what is finished, so that every slice does some work.
        if (_phase == Phase::Plan && _builder.RootsPlanned() == _builder.RootCount()) {
            _phase = Phase::Objects;
        }
        if (_phase == Phase::Objects && _builder.ObjectsCreated() == _builder.ObjectCount()) {
            _phase = Phase::Fields;
        }
        if (_phase == Phase::Fields && _builder.FieldsSet() == _builder.FieldCount()) {
            _phase = Phase::Done;
        }
        return Progress();
    }

    std::unique_ptr<Scene> TakeScene() override { return std::move(_scene); }

private:
    enum class Phase { Parse, Plan, Objects, Fields, Done };

    float Progress() const {
        switch (_phase) {
            case Phase::Parse:
                return 0.0f;
            case Phase::Plan:
                return kParsedShare + kPlannedShare * float(_builder.RootsPlanned()) /
                                          float(std::max<size_t>(_builder.RootCount(), 1));
            case Phase::Objects:
            case Phase::Fields: {
                const size_t total = _builder.ObjectCount() + _builder.FieldCount();
                const size_t done = _builder.ObjectsCreated() + _builder.FieldsSet();
                const float built = (1.0f - kParsedShare - kPlannedShare) * float(done) /
                                    float(std::max<size_t>(total, 1));
                return std::min(kParsedShare + kPlannedShare + built, 0.999f);
            }
            case Phase::Done:
                break;
        }
        return 1.0f;
    }

    std::unique_ptr<Scene> _scene;
    SceneBuilder _builder;
    std::filesystem::path _file;
    std::string _displayName;
    Json _document;
    Phase _phase = Phase::Parse;
};

}  // namespace

std::filesystem::path SceneFilePath(const std::filesystem::path& contentDir,
                                    std::string_view name) {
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
    return BeginSceneLoad(Resources::CacheFor(contentDir), name);
}

std::unique_ptr<SceneLoadJob> BeginSceneLoad(ResourceCache& cache, std::string_view name) {
    if (!SceneExists(cache.ContentDir(), name)) {
        throw ContentError("no scene named \"" + std::string(name) + "\" in " +
                           (cache.ContentDir() / "scenes").string());
    }
    return std::make_unique<SceneFileLoad>(cache, std::string(name),
                                           SceneFilePath(cache.ContentDir(), name));
}

}  // namespace engine
