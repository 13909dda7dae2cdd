#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/component.h"

namespace engine {
namespace {

// Game time is accumulated in double seconds; a wait that should end exactly
// on a frame must not miss it by a rounding error.
constexpr double kTimeTolerance = 1e-7;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry->handle) entry->handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->handle = handle;
    entry->owner = Ref<Component>(&owner);
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    const RoutineId id = started.id;
    Resume(started);
    Compact();
    return id;
}

void RoutineScheduler::Resume(Entry& entry) {
    ++_busy;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    --_busy;
    if (entry.handle.done() || entry.stopRequested) Kill(entry);
}

void RoutineScheduler::Kill(Entry& entry) {
    if (!entry.handle) return;
    if (entry.running) {
        entry.stopRequested = true;  // destroyed once it suspends
        return;
    }
    Routine::Handle handle = entry.handle;
    entry.handle = {};
    handle.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : _entries) {
        if (entry->id == id) Kill(*entry);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    const ObjectHandle handle = owner.Handle();
    for (auto& entry : _entries) {
        if (entry->owner.Handle() == handle) Kill(*entry);
    }
}

void RoutineScheduler::Tick(double time, uint64_t frame) {
    using WaitKind = Routine::promise_type::WaitKind;
    ++_busy;
    // Routines started during this tick were already run up to their first
    // wait; they are not resumed again in the same frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (!entry.handle) continue;
        if (!entry.owner) {
            Kill(entry);
            continue;
        }
        const auto& promise = entry.handle.promise();
        if (promise.suspendedFrame >= frame) continue;
        if (promise.waitKind == WaitKind::Seconds && time + kTimeTolerance < promise.resumeAt) {
            continue;
        }
        Resume(entry);
    }
    --_busy;
    Compact();
}

size_t RoutineScheduler::Count() const {
    return size_t(std::count_if(_entries.begin(), _entries.end(),
                                [](const auto& entry) { return bool(entry->handle); }));
}

void RoutineScheduler::Compact() {
    if (_busy > 0) return;
    std::erase_if(_entries, [](const auto& entry) { return !entry->handle; });
}

}  // namespace engine
