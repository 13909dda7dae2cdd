#pragma once
// Engine: the frame loop and the systems every scene shares (routines, tweens,
// physics, input, scene switching). One engine exists at a time; components
// reach it through the static facades (Time, Physics, Input, SceneManager, ...)
// rather than holding it.
//
// One frame, in order:
//   input (fed by the host before Frame) → pending scene switch →
//   fixed steps of 0.02 s: FixedUpdate → physics step → trigger/collision events → flush →
//   Start of new components → Update → routines → tweens → LateUpdate → flush → (host renders)

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class RoutineScheduler;
class PhysicsWorld;
class TweenManager;
class InputState;
class SceneManager;

struct EngineOptions {
    /// Headless: fixed frame time of 1/60 s whatever the host passes.
    bool headless = true;
    uint64_t seed = 0;
    /// Root of the built content (holds resources/ and scenes/).
    std::filesystem::path contentDir;
    /// Where the preference store and screenshots go.
    std::filesystem::path dataDir;
    /// Fixed steps run per frame at most; the excess time is dropped.
    int maxFixedStepsPerFrame = 5;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    /// Runs one frame of `realDeltaSeconds` (clamped; ignored when headless).
    void Frame(double realDeltaSeconds);
    /// Headless convenience for tests and tools: begin the input frame and run one frame.
    void Step();
    void StepFrames(int frames);
    /// Steps until `seconds` of game time have passed.
    void StepSeconds(double seconds);

    Scene& ActiveScene() { return *_activeScene; }
    /// Replaces the live scene at once (tests, tools); game code uses SceneManager.
    void ReplaceActiveScene(std::unique_ptr<Scene> scene);

    const EngineOptions& Options() const { return _options; }
    RoutineScheduler& Routines() { return *_routines; }
    PhysicsWorld& Physics() { return *_physics; }
    TweenManager& Tweens() { return *_tweens; }
    InputState& Input() { return *_input; }
    SceneManager& Scenes() { return *_scenes; }

    /// Fixed physics steps run since start, for statistics.
    uint64_t FixedStepCount() const { return _fixedSteps; }
    /// Different for every engine made in the process (an address may be reused).
    uint64_t InstanceId() const { return _instanceId; }

    // [SECTION] Frame hooks: per-frame work that belongs to no scene (the
    // platform services' stand-ins). Run after the routines, for the life of
    // the engine; a hook added while the engine shuts down is ignored.
    using FrameHookId = uint64_t;
    FrameHookId AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(FrameHookId id);

private:
    void AdvanceClock(double deltaSeconds);
    void RunFrameHooks();
    void RunFixedSteps();

    EngineOptions _options;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<InputState> _input;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Scene> _activeScene;
    uint64_t _fixedSteps = 0;
    uint64_t _instanceId = 0;
    struct FrameHook {
        FrameHookId id;
        std::function<void()> run;
    };
    std::vector<FrameHook> _frameHooks;
    FrameHookId _nextFrameHook = 1;
    bool _shuttingDown = false;
};

}  // namespace engine
