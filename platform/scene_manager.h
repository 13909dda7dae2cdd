#pragma once
// Scene switching by name. A load replaces the live scene at the next frame
// boundary (the start of a frame); an asynchronous load spreads the reading
// over frames and reports progress 0 → 0.9, then done once the switch happened.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Scene;
class SceneLoadJob;

class AsyncOperation {
public:
    /// 0 → 0.9 while loading, 0.9 once read and waiting for the switch, 1 when done.
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    /// True when the load failed (bad content); the old scene stays.
    bool failed() const { return _failed; }

private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // [SECTION] Facade for game code
    /// Reads the scene now and switches to it at the next frame boundary. A
    /// missing or malformed scene is logged and leaves the current scene.
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static bool Exists(std::string_view name);

    // [SECTION] Engine side
    /// At the start of a frame: swap in a scene that finished loading.
    void ApplyPendingSwitch();
    /// Once per frame: one slice of work on an asynchronous load.
    void AdvanceLoads();

private:
    bool Load(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);

    Engine& _engine;
    std::unique_ptr<Scene> _ready;  // read, waiting for the frame boundary
    std::shared_ptr<AsyncOperation> _readyOperation;
    std::unique_ptr<SceneLoadJob> _job;  // asynchronous load in progress
    std::shared_ptr<AsyncOperation> _jobOperation;
    std::string _jobName;
};

}  // namespace engine
