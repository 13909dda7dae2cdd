#pragma once
// Runs the routines of all components: started at once up to their first
// wait, then resumed once per frame in the routine phase (after Update) when
// their wait is over. Owned by the Engine.

#include <memory>
#include <vector>

#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over at the given game time and frame.
    void Tick(double time, uint64_t frame);
    /// Routines alive (started and not yet finished or stopped).
    size_t Count() const;

private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle handle;  // null once finished or stopped
        Ref<Component> owner;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(Entry& entry);
    void Kill(Entry& entry);
    void Compact();

    // Entries are heap-allocated so that routines started while another one
    // runs do not move the running entry.
    std::vector<std::unique_ptr<Entry>> _entries;
    RoutineId _nextId = 1;
    int _busy = 0;  // > 0 while resuming: compaction waits
};

}  // namespace engine
