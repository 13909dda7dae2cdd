#pragma once
// FragmentItem: holds one fragment of a pre-broken object by keeping its body
// kinematic until an explosion (ExplosiveController calls Unfreeze(false)) or,
// with activeOnCollide, a contact with an allowed tag releases it. It also
// removes its fragment once it has fallen out of the world.
//
// The group of a fragment is every FragmentItem on the active objects under the
// fragment's parent (the parent included), in hierarchy order.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/ref.h"

class FragmentSupport;

class FragmentItem : public engine::Component {
public:
    /// Tags of objects whose contact releases the fragment; empty = any.
    std::vector<std::string> triggerAllowedTags;
    /// Contacts release the fragment at all.
    bool activeOnCollide = false;
    /// Releasing one fragment releases the whole group.
    bool unFreezeAll = false;
    /// The fragment is still held.
    bool isFrozen = true;
    /// The body whose kinematic flag holds the fragment.
    engine::Ref<engine::Rigidbody> fragmentRigidbody;

    /// Fragments outside this band of world height are destroyed (ends kept).
    static constexpr float MIN_HEIGHT = -200.0f;
    static constexpr float MAX_HEIGHT = 500.0f;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // [SECTION] Release
    /// Lets the body move (kinematic off). With unFreezeAll and no
    /// stopPropagation, releases the whole group instead. Nothing once released.
    void Unfreeze(bool stopPropagation);
    /// Unfreeze(true) on every FragmentItem of the group, this one included.
    void UnfreezeAll();
    /// This fragment is piece `index` of a building that collapses by support
    /// (its FragmentSupport calls this when it wakes); a release tells it.
    void JoinSupport(FragmentSupport& support, int index);

private:
    void OnContact(std::string_view otherTag);

    engine::Ref<FragmentSupport> _support;
    int _supportIndex = -1;
};
