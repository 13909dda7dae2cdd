/*
 * Compares the contacts of the latest step with those remembered from the step before and turns
 * the differences into component callbacks. Collect reads Bullet's manifolds, sorts pairs by key
 * and queues events; Dispatch later delivers them to both sides of each pair. The sorted pair
 * lists carry over between steps, while the collision records live only until Dispatch has
 * finished. ColliderRemoved edits both the queue and the remembered pairs, and may be called in
 * the middle of a delivery.
 */
#include "platform/physics/contact_events.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

// Solid contacts start touching within this gap and end when Bullet drops the
// last contact point (a little farther out), so resting bodies do not chatter.
constexpr float kContactOffset = 0.01f;

// The order of the arguments does not matter: ids 7 and 3 give 3 in the high half and 7 in the low
// half either way round.
uint64_t KeyOf(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

bool Involves(uint64_t key, uint32_t id) { return uint32_t(key >> 32) == id || uint32_t(key) == id; }

bool IsCompoundBody(const btCollisionObject& object) {
    // The user index is tested first because the user pointer may be read as a BodyState only for
    // that kind of object.
    return ObjectKind(object.getUserIndex()) == ObjectKind::Body &&
           static_cast<const BodyState*>(object.getUserPointer())->compound != nullptr;
}

bool IsDynamicBody(const btCollisionObject& object) {
    return ObjectKind(object.getUserIndex()) == ObjectKind::Body && !object.isStaticOrKinematicObject();
}

Vector3 VelocityOf(const btCollisionObject& object) {
    // Objects that are not bodies count as standing still. Bodies report the velocity saved in
    // their state, not the one the solver has already changed.
    if (ObjectKind(object.getUserIndex()) != ObjectKind::Body) return Vector3(0.0f);
    return static_cast<const BodyState*>(object.getUserPointer())->velocityBefore;
}

/// An object being destroyed (or below one) gets no more calls.
bool Doomed(const GameObject& object) {
    // Walks up to the root, since a destroy request on a parent takes its children along.
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (t->gameObject().IsDestroyRequested()) return true;
    }
    return false;
}

/// Calls fn on every component with the callback flag on the collider's
/// object and on its body's object. Components added meanwhile wait for the next event.
template <class Fn>
void ForEachReceiver(Collider& collider, uint32_t flag, Fn&& fn) {
    GameObject& own = collider.gameObject();
    Rigidbody* body = collider.AttachedRigidbody();
    // When the body sits on the collider's own object the second slot stays null, so its
    // components are not called twice.
    GameObject* objects[2] = {&own, body && &body->gameObject() != &own ? &body->gameObject() : nullptr};
    for (GameObject* object : objects) {
        if (!object || Doomed(*object)) continue;
        const size_t count = object->Components().size();
        // Loops by index and rereads the size because a callback may add or remove components,
        // which could invalidate iterators. The count taken beforehand is what keeps newcomers
        // out.
        for (size_t i = 0; i < count && i < object->Components().size(); ++i) {
            Component& component = *object->Components()[i];
            // Tested just before each call, so a component that an earlier callback disabled or
            // marked for destruction is passed over.
            if ((component.Callbacks() & flag) && component.IsActiveAndEnabled() &&
                !component.IsDestroyRequested()) {
                fn(component);
            }
        }
    }
}

}  // namespace

void ContactEvents::Queue(Type type, const Pair& pair, int collision) {
    _events.push_back({type, pair, collision, false});
}

// Works in fixed stages: gather this step's pairs, remove duplicates, diff against the last step,
// then put the events in delivery order. CollectRun needs the old touching list, so that list is
// replaced only after the manifold loop.
void ContactEvents::Collect(WorldState& world) {
    _triggersNow.clear();
    _touchingNow.clear();
    _started.clear();
    const int manifolds = world.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *world.dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        // Bullet keeps a manifold while two objects are merely near each other, so one without
        // points is no contact.
        if (points == 0) continue;
        const btCollisionObject& body0 = *manifold.getBody0();
        const btCollisionObject& body1 = *manifold.getBody1();
        // An object without contact response acts as a trigger, and one such side is enough.
        const bool trigger = !body0.hasContactResponse() || !body1.hasContactResponse();
        // Solid contacts need at least one dynamic body to be reported; trigger contacts pass
        // whatever the bodies are.
        if (!trigger && !IsDynamicBody(body0) && !IsDynamicBody(body1)) continue;
        // All points of a manifold join the same two colliders, unless a compound body
        // is involved: then each point names its part.
        const bool byPoint = IsCompoundBody(body0) || IsCompoundBody(body1);
        for (int first = 0; first < points;) {
            // With a compound body each point forms its own run, as neighbouring points may belong
            // to different parts. Otherwise one run covers the whole manifold.
            const int end = byPoint ? first + 1 : points;
            const btManifoldPoint& point = manifold.getContactPoint(first);
            ColliderState* c0 = world.ColliderOf(body0, point.m_index0);
            ColliderState* c1 = world.ColliderOf(body1, point.m_index1);
            // Points for which either collider cannot be found are skipped.
            if (c0 && c1) CollectRun(manifold, first, end, *c0, *c1, trigger);
            first = end;
        }
    }
    auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
    // A pair can turn up in several runs. Sorting brings equal keys together for unique and also
    // gives the merge below its order.
    std::sort(_triggersNow.begin(), _triggersNow.end(), byKey);
    _triggersNow.erase(std::unique(_triggersNow.begin(), _triggersNow.end(),
                                   [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                       _triggersNow.end());
    // CollectRun searches this list by bisection in the next step, so it must end up sorted.
    std::sort(_touchingNow.begin(), _touchingNow.end());
    _touchingNow.erase(std::unique(_touchingNow.begin(), _touchingNow.end()), _touchingNow.end());
    _touching.swap(_touchingNow);

    // Diff the trigger pairs. Delivered in this order: enters, stays, exits,
    // collision enters; each in key order.
    std::vector<Pair> exits;
    size_t before = 0;
    size_t now = 0;
    // Merges two sorted lists. With keys 3 and 5 before and 5 and 8 now, 3 becomes an exit, 5 a
    // stay and 8 an enter.
    while (before < _triggerPairs.size() || now < _triggersNow.size()) {
        if (now == _triggersNow.size() ||
            (before < _triggerPairs.size() && _triggerPairs[before].key < _triggersNow[now].key)) {
            exits.push_back(_triggerPairs[before++]);
        } else if (before == _triggerPairs.size() || _triggersNow[now].key < _triggerPairs[before].key) {
            Queue(Type::TriggerEnter, _triggersNow[now++]);
        } else {
            Queue(Type::TriggerStay, _triggersNow[now++]);
            ++before;
        }
    }
    // This step's pairs become the basis of the next diff. The old list stays behind as scratch
    // and is cleared at the next Collect.
    _triggerPairs.swap(_triggersNow);
    // The merge queued enters and stays mixed in key order; a stable partition brings the enters
    // forward without disturbing the order within either group.
    std::stable_partition(_events.begin(), _events.end(),
                          [](const Event& e) { return e.type == Type::TriggerEnter; });
    for (const Pair& pair : exits) Queue(Type::TriggerExit, pair);
    // New contacts were found in manifold order, which says nothing about ids. A key occurs once
    // per step here, so sorting by it gives a definite order.
    std::sort(_collisionEvents.begin(), _collisionEvents.end(),
              [](const Event& a, const Event& b) { return a.pair.key < b.pair.key; });
    _events.insert(_events.end(), _collisionEvents.begin(), _collisionEvents.end());
    _collisionEvents.clear();
}

void ContactEvents::CollectRun(const btPersistentManifold& manifold, int first, int end, ColliderState& c0,
                               ColliderState& c1, bool trigger) {
    float closest = INFINITY;
    // The deepest point decides for the whole run.
    for (int p = first; p < end; ++p) closest = std::min(closest, manifold.getContactPoint(p).getDistance());
    const uint64_t key = KeyOf(c0.id, c1.id);
    // The collider with the smaller id becomes a, whichever side Bullet put it on, so a record
    // reads the same in every step.
    const bool zeroFirst = c0.id < c1.id;
    ColliderState& a = zeroFirst ? c0 : c1;
    ColliderState& b = zeroFirst ? c1 : c0;
    if (trigger) {
        // Triggers need real overlap: a gap of 0.005 does not count here, though it would start a
        // solid contact.
        if (closest <= 0.0f) _triggersNow.push_back({key, Ref<Collider>(&a.collider), Ref<Collider>(&b.collider)});
        return;
    }
    const bool wasTouching = std::binary_search(_touching.begin(), _touching.end(), key);
    const bool touching = closest <= kContactOffset;
    // The two limits differ on purpose: at a gap of 0.02 a pair that was touching stays so, but a
    // new one does not start.
    if (!touching && !wasTouching) return;
    // Several runs may add the same key; Collect removes the repeats.
    _touchingNow.push_back(key);
    if (wasTouching) return;
    // A new contact: gather what OnCollisionEnter reports, seen from a.
    auto [entry, isNew] = _started.try_emplace(key, int(_collisions.size()));
    // Later runs of the same pair, as with compound parts, add their points to the existing
    // record. The velocity and the event are set just once.
    if (isNew) {
        _collisions.emplace_back();
        const Vector3 v0 = VelocityOf(*manifold.getBody0());
        const Vector3 v1 = VelocityOf(*manifold.getBody1());
        // When a is on body 0, b's velocity relative to a is v1 - v0; otherwise the difference
        // turns round.
        _collisions.back().velocityOfBRelativeToA = zeroFirst ? v1 - v0 : v0 - v1;
        // The event holds an index rather than a pointer, because the record list may reallocate
        // as it grows.
        _collisionEvents.push_back(
            {Type::CollisionEnter, {key, Ref<Collider>(&a.collider), Ref<Collider>(&b.collider)}, entry->second, false});
    }
    CollisionData& data = _collisions[size_t(entry->second)];
    const float towardsA = zeroFirst ? 1.0f : -1.0f;  // Bullet's normal points from body 1 towards body 0
    for (int p = first; p < end; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const Vector3 normalOnA = towardsA * ToGlm(point.m_normalWorldOnB);
        const float impulse = point.getAppliedImpulse();
        // The reported position is the midpoint between the points on the two surfaces.
        data.contacts.push_back({0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())),
                                 normalOnA, point.getDistance(), impulse});
        data.impulseOnA += normalOnA * impulse;
    }
}

// First cancels the collider's undelivered events, then ends its remembered trigger pairs. An exit
// is queued only for pairs whose enter was not cancelled here, so no listener gets an exit without
// an enter.
void ContactEvents::ColliderRemoved(const ColliderState& collider) {
    const uint32_t id = collider.id;
    std::vector<uint64_t> enterDropped;
    // During delivery the current event and those before it are left alone: while event 4 is being
    // delivered, the scan starts at 5. Outside delivery it covers the whole queue.
    const size_t first = _delivering == SIZE_MAX ? 0 : _delivering + 1;
    for (size_t i = first; i < _events.size(); ++i) {
        Event& event = _events[i];
        if (event.cancelled || event.type == Type::TriggerExit || !Involves(event.pair.key, id)) continue;
        // Marked instead of erased, so the indices used by Dispatch stay valid.
        event.cancelled = true;
        if (event.type == Type::TriggerEnter) enterDropped.push_back(event.pair.key);
    }
    for (auto it = _triggerPairs.begin(); it != _triggerPairs.end();) {
        if (!Involves(it->key, id)) {
            ++it;
            continue;
        }
        // The pair's enter was delivered (or is being delivered): it ends with an exit.
        if (std::find(enterDropped.begin(), enterDropped.end(), it->key) == enterDropped.end()) {
            Queue(Type::TriggerExit, *it);
        }
        // Erasing keeps the remaining pairs sorted, as the next diff requires.
        it = _triggerPairs.erase(it);
    }
    // Touching collision pairs of the collider simply go: its id is never used again.
}

void ContactEvents::Dispatch() {
    // A callback can lead back here; the nested call returns at once and leaves the work to the
    // outer loop.
    if (_delivering != SIZE_MAX) return;  // the loop below picks up what was queued meanwhile
    for (size_t i = 0; i < _events.size(); ++i) {
        // Set before the cancelled test, so ColliderRemoved can tell which events are still ahead.
        _delivering = i;
        if (_events[i].cancelled) continue;
        // A copy, because an append to the list could reallocate it and leave a reference
        // dangling.
        const Event event = _events[i];  // the list may grow while it is delivered
        Deliver(event);
    }
    // The events index into the collision records, so both lists are emptied together, once
    // nothing is left to deliver.
    _events.clear();
    _collisions.clear();
    _delivering = SIZE_MAX;
}

void ContactEvents::Deliver(const Event& event) {
    for (int side = 0; side < 2; ++side) {
        // Both references are fetched anew for each side, since the first side's callbacks may
        // have destroyed either collider. If one is gone, the rest of the event is dropped.
        Collider* self = (side == 0 ? event.pair.a : event.pair.b).Get();
        Collider* other = (side == 0 ? event.pair.b : event.pair.a).Get();
        if (!self || !other) return;
        switch (event.type) {
            case Type::TriggerEnter:
                ForEachReceiver(*self, Component::kTriggerEvents, [&](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case Type::TriggerStay:
                ForEachReceiver(*self, Component::kTriggerEvents, [&](Component& c) { c.OnTriggerStay(*other); });
                break;
            case Type::TriggerExit:
                ForEachReceiver(*self, Component::kTriggerEvents, [&](Component& c) { c.OnTriggerExit(*other); });
                break;
            case Type::CollisionEnter:
                DeliverCollision(*self, *other, _collisions[size_t(event.collision)], side == 0);
                break;
        }
    }
}

void ContactEvents::DeliverCollision(Collider& self, Collider& other, const CollisionData& data, bool selfIsA) {
    bool heard = false;
    // A trial pass with the same filters as the real one, noting only whether anybody would be
    // called.
    ForEachReceiver(self, Component::kCollisionEvents, [&](Component&) { heard = true; });
    if (!heard) return;  // most contacts have no listener: spare building the report
    // The record is seen from a. For b the vectors are negated, so an impulse of (0, 5, 0) on a is
    // reported to b as (0, -5, 0); separation and impulse size are the same for both.
    const float sign = selfIsA ? 1.0f : -1.0f;
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.impulse = sign * data.impulseOnA;
    collision.relativeVelocity = sign * data.velocityOfBRelativeToA;
    collision.contacts.reserve(data.contacts.size());
    for (const Contact& contact : data.contacts) {
        collision.contacts.push_back(
            {contact.point, sign * contact.normalOnA, contact.separation, contact.impulse, &self, &other});
    }
    // All receivers on this side get the same report object, built once.
    ForEachReceiver(self, Component::kCollisionEvents, [&](Component& c) { c.OnCollisionEnter(collision); });
}

}  // namespace engine::physics_detail
