#pragma once
// UnfreezeFragment: holds one fragment of a pre-broken object by locking all
// motion of its dynamic body, and releases it on a hard enough collision or a
// trigger contact, then raises onFractureCompleted.
//
// The group of a fragment is every UnfreezeFragment on the active objects under
// the fragment's parent (the parent included), in hierarchy order.

#include <memory>

#include "fracture/fracture_event.h"
#include "fracture/trigger_options.h"
#include "platform/component.h"

class UnfreezeFragment : public engine::Component {
public:
    /// Shared with the whole group: force threshold and tag filter.
    std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
    /// Releasing one fragment releases the whole group.
    bool unfreezeAll = true;
    /// Raised after every release this fragment performs.
    FractureEvent<> onFractureCompleted;
    /// The fragment is still held.
    bool isFrozen = true;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // [SECTION] Release
    /// Releases the group (unfreezeAll) or this fragment, then raises onFractureCompleted.
    void Unfreeze();
    /// Removes every motion lock of the body and marks the fragment released.
    void UnfreezeThis();

private:
    const TriggerOptions& Options() const;
};
