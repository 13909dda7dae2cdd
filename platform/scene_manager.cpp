/*
 * Loads scenes by name into _ready and hands them to the engine at the next ApplyPendingSwitch, so
 * a load call itself does not swap the live scene. Load runs a job to its end at once; LoadAsync
 * parks it in _job, which AdvanceLoads moves on one step per call. The caller's AsyncOperation
 * travels with its scene, from _jobOperation to _readyOperation.
 */
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/scene.h"

namespace engine {
namespace {

// Progress reported while the file is read; 0.9 means "read, about to switch".
constexpr float kLoadedProgress = 0.9f;

}  // namespace

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}
SceneManager::~SceneManager() = default;

bool SceneManager::LoadScene(std::string_view name) { return Engine::Current().Scenes().Load(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().Scenes().LoadAsync(name);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }

bool SceneManager::Exists(std::string_view name) {
    return SceneExists(Engine::Current().Options().contentDir, name);
}

bool SceneManager::Load(std::string_view name) {
    try {
        // The job is local until it succeeds: a ContentError leaves a ready scene and an
        // asynchronous load untouched.
        auto job = BeginSceneLoad(_engine.Options().contentDir, name);
        while (job->Advance() < 1.0f) {
        }
        _ready = job->TakeScene();
        // Without this, the switch would report an earlier operation done for a scene it did not
        // load.
        _readyOperation.reset();
        // A synchronous load wins over an asynchronous one still reading.
        _job.reset();
        if (_jobOperation) _jobOperation->_failed = true;
        _jobOperation.reset();
        return true;
    } catch (const ContentError& error) {
        Log::Error(std::string("scene \"") + std::string(name) + "\" not loaded: " + error.what());
        return false;
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    try {
        _job = BeginSceneLoad(_engine.Options().contentDir, name);
        _jobOperation = operation;
        _jobName = std::string(name);
    } catch (const ContentError& error) {
        Log::Error(std::string("scene \"") + std::string(name) + "\" not loaded: " + error.what());
        operation->_failed = true;
    }
    return operation;
}

void SceneManager::AdvanceLoads() {
    if (!_job) return;
    try {
        const float done = _job->Advance();
        // A half-read scene shows 0.5 × 0.9 = 0.45; the last tenth is added by ApplyPendingSwitch.
        _jobOperation->_progress = std::min(done, 1.0f) * kLoadedProgress;
        if (done < 1.0f) return;
        _ready = _job->TakeScene();
        // Moved only after TakeScene has succeeded, because the catch block still needs
        // _jobOperation.
        _readyOperation = std::move(_jobOperation);
    } catch (const ContentError& error) {
        Log::Error("scene \"" + _jobName + "\" not loaded: " + error.what());
        _jobOperation->_failed = true;
        _jobOperation.reset();
    }
    _job.reset();
}

void SceneManager::ApplyPendingSwitch() {
    if (!_ready) return;
    _engine.ReplaceActiveScene(std::move(_ready));
    if (_readyOperation) {
        _readyOperation->_progress = 1.0f;
        _readyOperation->_done = true;
        _readyOperation.reset();
    }
}

}  // namespace engine
