/*
 * Owns the tween records in reusable slots and moves them on each frame. Advance takes a record
 * through its delay, Startup, its steps and its finish; a kill just marks it. Callbacks run in the
 * middle of this and may add or kill tweens, so while a BusyScope is open, new tweens wait in
 * _added and freeing is put off until the outermost scope closes.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/time.h"
#include "platform/tween/tween_core.h"

namespace engine {
namespace {

// Process-wide, so that a handle kept from an earlier engine finds nothing.
uint64_t nextSerial = 1;

}  // namespace

/// Defers freeing records while manager code is on the stack.
class TweenManager::BusyScope {
public:
    // A counter rather than a flag, because a callback inside Update can call Kill, which opens a
    // second scope; only the outer one may clean up.
    explicit BusyScope(TweenManager& manager) : _manager(manager) { ++_manager._busy; }
    ~BusyScope() {
        if (--_manager._busy == 0) _manager.CleanUp();
    }
    // A copy would decrement the counter without having incremented it.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& _manager;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// [SECTION] Records and handles

TweenId TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    // The new serial keeps handles to the slot's previous tween from finding this one.
    const TweenId id{slot, nextSerial++};
    tween->id = id;
    tween->createdFrame = Time::frameCount();
    _slots[slot] = {std::move(tween), id.serial};
    (_busy > 0 ? _added : _running).push_back(slot);
    return id;
}

TweenCore* TweenManager::Find(TweenId id) const {
    // A killed record is reported as missing although its memory is still held, so handles go
    // inactive at the kill and not at the clean-up.
    if (id.serial == 0 || id.slot >= _slots.size()) return nullptr;
    const Slot& slot = _slots[id.slot];
    if (slot.serial != id.serial || !slot.tween || slot.tween->killed) return nullptr;
    return slot.tween.get();
}

void TweenManager::Nest(TweenCore& tween) { tween.nested = true; }

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const auto* list : {&_running, &_added}) {
        for (uint32_t slot : *list) {
            const TweenCore* tween = _slots[slot].tween.get();
            if (tween && !tween->killed && !tween->nested) ++count;
        }
    }
    return count;
}

// [SECTION] The frame

void TweenManager::Update(float deltaTime) {
    BusyScope busy(*this);
    // Add does not touch _running while busy, so a tween made by a callback here has its first
    // step in a later Update. The record pointer stays valid even if _slots grows.
    for (size_t i = 0; i < _running.size(); ++i) {
        TweenCore* tween = _slots[_running[i]].tween.get();
        if (tween && !tween->killed && !tween->nested) Advance(*tween, deltaTime);
    }
}

void TweenManager::Advance(TweenCore& tween, double deltaTime) {
    if (!tween.IsAlive()) {
        tween.killed = true;  // its object is gone: end without a word
        return;
    }
    // A tween made earlier in this frame was made at this frame's time: its
    // clock starts now, as a routine's wait does.
    double step = !tween.advanced && tween.createdFrame == Time::frameCount() ? 0.0 : deltaTime;
    tween.advanced = true;
    if (!tween.started) {
        tween.delayElapsed += step;
        if (tween.delayElapsed < tween.delay - kTweenTimeTolerance) return;
        // The overshoot counts as playing time: with delay 0.5 and steps of 0.2, the third step
        // starts the tween about 0.1 in. The max covers a start within the tolerance, just before
        // the delay is over.
        step = std::max(0.0, tween.delayElapsed - tween.delay);
        tween.Startup();
        tween.started = true;
    }
    tween.elapsed += step;
    const double total = tween.LoopsDuration();
    // An endless tween has an infinite total and never gets done here.
    const bool done = tween.elapsed >= total - kTweenTimeTolerance;
    // While this is set, a kill from a callback only marks the record; otherwise it could call
    // GoToEnd in the middle of GoTo.
    tween.advancing = true;
    tween.GoTo(done ? total : tween.elapsed);
    tween.advancing = false;
    if (tween.killed) {
        // Killed by one of its own callbacks; a kill with completion finishes now.
        if (tween.completeAfterAdvance) {
            // Cleared first because KillNow returns at once on a killed record.
            tween.killed = false;
            tween.completeAfterAdvance = false;
            KillNow(tween, true);
        }
        return;
    }
    if (done) Finish(tween);
}

void TweenManager::Finish(TweenCore& tween) {
    // Marked before the action runs, so inside it the handle is already inactive and killing the
    // tween again does nothing.
    tween.killed = true;
    RunAction(tween.onComplete);
}

// [SECTION] Kills

void TweenManager::Kill(TweenId id, bool complete) {
    TweenCore* tween = Find(id);
    if (tween && !tween->nested) KillNow(*tween, complete);
}

void TweenManager::KillNow(TweenCore& tween, bool complete) {
    if (tween.killed) return;
    if (tween.advancing) {
        tween.killed = true;  // stops the sequence walking its items
        tween.completeAfterAdvance = complete;
        return;
    }
    BusyScope busy(*this);
    // With the object gone, even a completing kill neither writes a value nor runs the action.
    if (!complete || !tween.IsAlive()) {
        tween.killed = true;
        return;
    }
    // A tween still in its delay has no start values yet, and the jump to the end needs them.
    if (!tween.started) {
        tween.Startup();
        tween.started = true;
    }
    tween.advancing = true;
    tween.GoToEnd();
    tween.advancing = false;
    Finish(tween);
}

int TweenManager::KillTarget(ObjectHandle object, bool complete) {
    if (!object) return 0;
    BusyScope busy(*this);
    // Walks a copy, since completions run by KillNow can add tweens and grow _added. Tweens they
    // add are not killed by this call.
    std::vector<uint32_t> slots = _running;
    slots.insert(slots.end(), _added.begin(), _added.end());
    int count = 0;
    for (uint32_t slot : slots) {
        TweenCore* tween = _slots[slot].tween.get();
        if (!tween || tween->killed || tween->nested) continue;
        if (tween->target == object || tween->link == object) {
            KillNow(*tween, complete);
            ++count;
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    BusyScope busy(*this);
    std::vector<uint32_t> slots = _running;
    slots.insert(slots.end(), _added.begin(), _added.end());
    for (uint32_t slot : slots) {
        TweenCore* tween = _slots[slot].tween.get();
        if (tween && !tween->nested) KillNow(*tween, complete);
    }
}

// [SECTION] Clean-up, once nothing of the manager is on the stack

void TweenManager::CleanUp() {
    // Keeps the running order; the tweens added meanwhile go last.
    size_t kept = 0;
    // Compacts in place: `kept` never passes the index being read. Running 4, 7, 9 with 7 killed
    // and 2 added becomes 4, 9, 2. A nested tween just leaves the list; its slot is freed with its
    // sequence.
    auto settle = [&](uint32_t slot) {
        TweenCore* tween = _slots[slot].tween.get();
        if (!tween || tween->nested) return;  // a sequence owns it now
        if (tween->killed) {
            Free(slot);
        } else if (kept < _running.size()) {
            _running[kept++] = slot;
        } else {
            _running.push_back(slot);
            ++kept;
        }
    };
    const size_t runningCount = _running.size();
    for (size_t i = 0; i < runningCount; ++i) settle(_running[i]);
    for (uint32_t slot : _added) settle(slot);
    _running.resize(kept);
    _added.clear();
}

void TweenManager::Free(uint32_t slot) {
    std::vector<TweenId>& nested = _freeing;
    nested.clear();
    _slots[slot].tween->CollectNested(nested);
    nested.push_back(_slots[slot].tween->id);
    for (const TweenId& id : nested) {
        Slot& entry = _slots[id.slot];
        // Skips an id whose slot was already freed, so no slot enters the free list twice.
        if (entry.serial != id.serial) continue;
        entry.tween.reset();
        entry.serial = 0;
        _freeSlots.push_back(id.slot);
    }
}

}  // namespace engine
