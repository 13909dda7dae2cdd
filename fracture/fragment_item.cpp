/*
 * Contacts of both kinds are reduced to the other object's tag and filtered in OnContact; what
 * passes goes to Unfreeze, as direct calls do. Unfreeze either frees this one body or hands over
 * to the group, and tells the building's support about each piece freed. isFrozen only ever goes
 * from true to false here, so a piece is released and reported once.
 */
#include "fracture/fragment_item.h"

#include <algorithm>

#include "fracture/fragment_support.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(FragmentItem, RF_FIELD(triggerAllowedTags), RF_FIELD(activeOnCollide),
                    RF_FIELD(unFreezeAll), RF_FIELD(isFrozen), RF_FIELD(fragmentRigidbody));

void FragmentItem::Update() {
    const float height = transform().Position().y;
    if (height < MIN_HEIGHT || height > MAX_HEIGHT) engine::Destroy(&gameObject());
}

void FragmentItem::OnTriggerEnter(engine::Collider& other) {
    // With a body made of several colliders, the tag of the body's object counts, not that of the
    // child collider touched.
    const engine::Rigidbody* body = other.AttachedRigidbody();
    OnContact(body ? body->gameObject().Tag() : other.gameObject().Tag());
}

void FragmentItem::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.rigidbody) {
        OnContact(collision.rigidbody->gameObject().Tag());
    } else if (collision.gameObject) {
        OnContact(collision.gameObject->Tag());
    }
}

void FragmentItem::OnContact(std::string_view otherTag) {
    if (!isFrozen || !activeOnCollide) return;
    if (!triggerAllowedTags.empty() &&
        std::find(triggerAllowedTags.begin(), triggerAllowedTags.end(), otherTag) ==
            triggerAllowedTags.end()) {
        return;
    }
    Unfreeze(false);
}

void FragmentItem::Unfreeze(bool stopPropagation) {
    if (!isFrozen) return;
    // UnfreezeAll calls back with stopPropagation true, so each piece frees itself instead of
    // starting the group release again without end.
    if (unFreezeAll && !stopPropagation) {
        UnfreezeAll();
        return;
    }
    if (engine::Rigidbody* body = fragmentRigidbody.Get()) body->SetIsKinematic(false);
    isFrozen = false;
    if (FragmentSupport* support = _support.Get()) support->OnPieceFreed(_supportIndex);
}

void FragmentItem::JoinSupport(FragmentSupport& support, int index) {
    _support = &support;
    _supportIndex = index;
}

void FragmentItem::UnfreezeAll() {
    // A fragment without a parent is a group of its own.
    const engine::Transform* parent = transform().Parent();
    if (!parent) {
        Unfreeze(true);
        return;
    }
    for (FragmentItem* item : parent->gameObject().GetComponentsInChildren<FragmentItem>()) {
        item->Unfreeze(true);
    }
}
