/*
 * The building side of a sequence: each call asks Building for the record, works out a position
 * and hands the item over. When Building returns null the call changes nothing, yet still returns
 * the sequence so that chains go on.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <memory>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tween_manager.h"

namespace engine {

Sequence Sequence::Create() { return Sequence(Add(std::make_unique<SequenceCore>())); }

SequenceCore* Sequence::Building() const {
    // A null record or one of another type ends here without a warning.
    auto* core = dynamic_cast<SequenceCore*>(Core());
    if (!core) return nullptr;
    if (core->started || core->nested) {
        Log::Warning("sequence: items can only be added before it starts and while it is not nested");
        return nullptr;
    }
    return core;
}

void Sequence::Place(SequenceCore& core, double position, const Tween& tween) const {
    // A sequence holding itself would make every walk through its items endless.
    if (tween.Id().serial == Id().serial) return;  // not into itself
    TweenManager& manager = Engine::Current().Tweens();
    TweenCore* item = manager.Find(tween.Id());
    if (!item) return;
    if (item->started || item->nested) {
        Log::Warning("sequence: a tween that already runs or sits in a sequence cannot be added");
        return;
    }
    // The core stores the item's address, so the record must stay in place while the sequence uses
    // it.
    manager.Nest(*item);
    core.AddTween(position, *item);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* core = Building()) Place(*core, core->Length(), tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // After appending tweens of 1 s and 2 s, a joined one starts with the second, at 1 s.
    if (SequenceCore* core = Building()) Place(*core, core->LastPosition(), tween);
    return *this;
}

Sequence& Sequence::Insert(float position, const Tween& tween) {
    // A negative position counts as the start.
    if (SequenceCore* core = Building()) Place(*core, std::max(position, 0.0f), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* core = Building()) core->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (SequenceCore* core = Building()) core->AddCallback(core->Length(), std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float position, std::function<void()> action) {
    if (SequenceCore* core = Building()) core->AddCallback(std::max(position, 0.0f), std::move(action));
    return *this;
}

}  // namespace engine
