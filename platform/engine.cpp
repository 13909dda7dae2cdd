#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/content/resources.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/random.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/tween/tween_manager.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;
uint64_t engineCount = 0;

// Fixed steps run while the fixed clock is behind the frame clock; a step that
// is due up to this much later still runs this frame (rounding of 1/60 sums).
constexpr double kFixedStepTolerance = 1e-9;

}  // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    assert(!currentEngine && "one engine at a time");
    currentEngine = this;
    _instanceId = ++engineCount;
    Time::_time = 0.0;
    Time::_fixedTime = 0.0;
    Time::_deltaTime = 0.0f;
    Time::_fixedDeltaTime = Time::kFixedDeltaTime;
    Time::_frameCount = 0;
    Time::_inFixedStep = false;
    Random::InitState(_options.seed);
    _routines = std::make_unique<RoutineScheduler>();
    _physics = std::make_unique<PhysicsWorld>();
    _tweens = std::make_unique<TweenManager>();
    _input = std::make_unique<InputState>();
    _scenes = std::make_unique<SceneManager>(*this);
    _activeScene = std::make_unique<Scene>("Untitled");
    // The store's waits follow the game's clock: a headless run is told of a
    // held file on the same frame every time, a window after the same seconds.
    PlayerPrefs::SetClock([] { return Time::timeAsDouble(); });
}

Engine::~Engine() {
    _shuttingDown = true;
    _frameHooks.clear();
    // Scene objects go first: their OnDestroy may still reach the systems.
    _activeScene.reset();
    _scenes.reset();
    // Prefab templates and layer names belong to this engine's content.
    Resources::CacheFor({});
    _tweens.reset();
    _routines.reset();
    _physics.reset();
    PlayerPrefs::SetClock({});
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    assert(currentEngine && "no engine");
    return *currentEngine;
}

Engine* Engine::TryCurrent() { return currentEngine; }

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    // The old scene unloads first (OnDisable/OnDestroy), then the new one wakes.
    // Tweens belong to the scene they were started in, targeted or not.
    _activeScene.reset();
    _tweens->KillAll(false);
    _activeScene = std::move(scene);
    _activeScene->Activate();
    Resources::UnloadUnused();
}

void Engine::AdvanceClock(double deltaSeconds) {
    const double delta = _options.headless
                             ? Time::kHeadlessFrameTime
                             : std::clamp(deltaSeconds, 0.0, double(Time::kMaxFrameTime));
    Time::_deltaTime = float(delta);
    Time::_time += delta;
    ++Time::_frameCount;
}

void Engine::RunFixedSteps() {
    const double step = Time::_fixedDeltaTime;
    int steps = 0;
    while (Time::_fixedTime + step <= Time::_time + kFixedStepTolerance) {
        if (steps == _options.maxFixedStepsPerFrame) {
            Time::_fixedTime = Time::_time;  // drop the excess rather than spiral
            break;
        }
        Time::_fixedTime += step;
        Time::_inFixedStep = true;
        _activeScene->RunPendingStarts();
        _activeScene->RunFixedUpdate();
        _physics->Step(float(step));
        Time::_inFixedStep = false;
        _activeScene->FlushDestroyed(Time::_time);
        ++steps;
        ++_fixedSteps;
    }
}

void Engine::Frame(double realDeltaSeconds) {
    _scenes->ApplyPendingSwitch();
    AdvanceClock(realDeltaSeconds);
    RunFixedSteps();
    Scene& scene = *_activeScene;
    scene.RunPendingStarts();
    scene.RunUpdate();
    _routines->Tick(Time::_time, Time::_frameCount);
    RunFrameHooks();
    _tweens->Update(Time::_deltaTime);
    scene.RunLateUpdate();
    scene.FlushDestroyed(Time::_time);
    _scenes->AdvanceLoads();
    PlayerPrefs::Pump();  // saves that had to wait (a busy or failing disk)
}

Engine::FrameHookId Engine::AddFrameHook(std::function<void()> hook) {
    if (_shuttingDown || !hook) return 0;
    const FrameHookId id = _nextFrameHook++;
    _frameHooks.push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(FrameHookId id) {
    for (FrameHook& hook : _frameHooks) {
        if (hook.id == id) hook.run = nullptr;  // erased after the current run
    }
}

void Engine::RunFrameHooks() {
    // Hooks may add or remove hooks: run the ones present now, by index.
    const size_t count = _frameHooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (_frameHooks[i].run) {
            std::function<void()> run = _frameHooks[i].run;
            run();
        }
    }
    std::erase_if(_frameHooks, [](const FrameHook& hook) { return !hook.run; });
}

void Engine::Step() {
    _input->BeginFrame();
    Frame(Time::kHeadlessFrameTime);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    const double end = Time::_time + seconds - 1e-9;
    while (Time::_time < end) Step();
}

}  // namespace engine
