#pragma once
// Routines: timed sequences written as C++20 coroutines and owned by a component.
//
//   Routine Blink() {
//       co_await Wait(0.5f);   // the first frame at or after 0.5 s of game time
//       co_await NextFrame();  // the next frame
//   }
//   StartRoutine(Blink());
//
// Write routines as member functions or free functions taking their inputs by
// value: a coroutine lambda's captures die with the lambda object. A routine
// ends with its owner (destruction or deactivation) or StopAllRoutines().

#include <cstdint>

#include "platform/coroutine_compat.h"

namespace engine {

using RoutineId = uint64_t;

class Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Seconds, NextFrame };
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;       // game time for WaitKind::Seconds
        uint64_t suspendedFrame = 0; // a wait never ends in the frame it began

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    Handle Release();

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Awaitable: resume on the first frame whose game time is at least `seconds` after now.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: resume on the next frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) { return WaitSeconds{seconds}; }
inline WaitNextFrame NextFrame() { return {}; }

}  // namespace engine
