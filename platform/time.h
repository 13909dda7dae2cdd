#pragma once
// Game time, read by components: Time::time() is the game seconds since the
// engine started, deltaTime() the length of this frame (the fixed step while
// FixedUpdate and the physics run). Written only by the Engine's clock.

#include <cstdint>

namespace engine {

class Time {
public:
    static float time() { return float(_inFixedStep ? _fixedTime : _time); }
    static double timeAsDouble() { return _inFixedStep ? _fixedTime : _time; }
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static float unscaledDeltaTime() { return _deltaTime; }
    /// Real seconds since start, for tools and the overlay (not for game logic).
    static double realtimeSinceStartup();
    static uint64_t frameCount() { return _frameCount; }
    static bool inFixedStep() { return _inFixedStep; }

    /// Frames longer than this are clamped, so a stall does not explode the simulation.
    static constexpr float kMaxFrameTime = 0.1f;
    /// Headless runs advance by exactly this per frame and never sleep.
    static constexpr double kHeadlessFrameTime = 1.0 / 60.0;
    static constexpr float kFixedDeltaTime = 0.02f;

private:
    friend class Engine;
    friend class TimeControl;
    static inline double _time = 0.0;
    static inline double _fixedTime = 0.0;
    static inline float _deltaTime = 0.0f;
    static inline float _fixedDeltaTime = kFixedDeltaTime;
    static inline uint64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace engine
