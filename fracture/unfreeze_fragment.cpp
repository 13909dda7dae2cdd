/*
 * Releases locked fragments when a collision or trigger contact passes the filters. Both handlers
 * end in Unfreeze, which unlocks one fragment or its group and then raises the event once, on the
 * fragment that was hit. Released fragments ignore further contacts through isFrozen.
 */
#include "fracture/unfreeze_fragment.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

RIDGEFIRE_COMPONENT(UnfreezeFragment, RF_FIELD(triggerOptions), RF_FIELD(unfreezeAll),
                    RF_FIELD(onFractureCompleted), RF_FIELD(isFrozen));

const TriggerOptions& UnfreezeFragment::Options() const {
    // Stands in for a null record: no tag filter and a threshold of zero.
    static const TriggerOptions defaults;
    return triggerOptions ? *triggerOptions : defaults;
}

void UnfreezeFragment::OnCollisionEnter(const engine::Collision& collision) {
    if (!isFrozen || collision.ContactCount() == 0) return;
    const TriggerOptions& options = Options();
    // An impulse of length 2 over a 0.02 step gives a force of about 100, which releases at a
    // minimum of 80 but not at 120.
    const float force = glm::length(collision.impulse) / engine::Time::fixedDeltaTime();
    const engine::Collider* other = collision.GetContact(0).otherCollider;
    const bool allowed = other && options.IsTagAllowed(other->gameObject().Tag());
    if (force > options.minimumCollisionForce && (!options.filterCollisionsByTag || allowed)) {
        Unfreeze();
    }
}

void UnfreezeFragment::OnTriggerEnter(engine::Collider& other) {
    if (!isFrozen) return;
    const TriggerOptions& options = Options();
    if (!options.filterCollisionsByTag || options.IsTagAllowed(other.gameObject().Tag()))
        Unfreeze();
}

void UnfreezeFragment::Unfreeze() {
    const engine::Transform* parent = transform().Parent();
    // Without a parent there is no group to search, so the fragment releases just itself.
    if (unfreezeAll && parent) {
        for (UnfreezeFragment* fragment :
             parent->gameObject().GetComponentsInChildren<UnfreezeFragment>()) {
            fragment->UnfreezeThis();
        }
    } else {
        UnfreezeThis();
    }
    onFractureCompleted.Invoke();
}

void UnfreezeFragment::UnfreezeThis() {
    // A fragment without a body is still marked released.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
    isFrozen = false;
}
