/*
 * Implements both ends of a routine: Routine owns the suspended coroutine and destroys it unless
 * Release hands it on, while the awaitables write their wait into the promise, where
 * RoutineScheduler::Tick reads it.
 */
#include "platform/routine.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; an exception escaping a routine is a bug.
    std::fputs("routine: unhandled exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

Routine::Handle Routine::Release() { return std::exchange(_handle, {}); }

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitKind = Routine::promise_type::WaitKind::Seconds;
    promise.resumeAt = Time::timeAsDouble() + seconds;
    // Tick skips a routine whose suspendedFrame is not below the current frame, so even Wait(0)
    // resumes one frame later at the earliest.
    promise.suspendedFrame = Time::frameCount();
}

void WaitNextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitKind = Routine::promise_type::WaitKind::NextFrame;
    promise.suspendedFrame = Time::frameCount();
}

}  // namespace engine
