#pragma once
// Runs every live tween and sequence once per frame (after the routines).
// Owned by the Engine; game code goes through the Tween and Sequence handles.
//
// A tween counts its time from the frame it was made in: made in Update or a
// routine, it starts (reads its start values) in that frame's tween phase and
// moves from the next frame on; made in a completion action or later, it
// starts in the next frame. So a 0.5 s delay made at time t ends on the first
// frame at or after t + 0.5, as a routine's Wait does.
// Records are freed once nothing of the manager is on the stack, so handles,
// callbacks and kills may come at any point, from any callback.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/tween/tween.h"

namespace engine {

class TweenCore;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every tween by `deltaTime` seconds of game time.
    void Update(float deltaTime);
    /// Kills every tween; with `complete` each first jumps to its end and runs its completion.
    void KillAll(bool complete = false);
    /// Running tweens and sequences (not counting the tweens inside sequences).
    size_t ActiveCount() const;

    // [SECTION] For the Tween and Sequence handles
    TweenId Add(std::unique_ptr<TweenCore> tween);
    /// The record of a handle, or null once it ended.
    TweenCore* Find(TweenId id) const;
    void Kill(TweenId id, bool complete);
    /// Kills the running tweens animating or linked to `object`; returns how many.
    int KillTarget(ObjectHandle object, bool complete);
    /// Hands a fresh tween to a sequence, which drives it from now on.
    void Nest(TweenCore& tween);

private:
    class BusyScope;
    struct Slot {
        std::unique_ptr<TweenCore> tween;
        uint64_t serial = 0;
    };

    void Advance(TweenCore& tween, double deltaTime);
    void KillNow(TweenCore& tween, bool complete);
    void Finish(TweenCore& tween);
    void CleanUp();
    void Free(uint32_t slot);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _running;  // top-level tweens, in creation order
    std::vector<uint32_t> _added;    // created while busy; they join _running afterwards
    std::vector<TweenId> _freeing;   // scratch list of Free
    int _busy = 0;
};

}  // namespace engine
