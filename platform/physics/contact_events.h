#pragma once
// ContactEvents: turns the contacts of a step into trigger enter/stay/exit and
// collision enter calls (module-internal).
//
// Pairs are diffed step to step by collider id (a collider gets a new id each
// time it enters the world). Events are buffered while the step runs and
// dispatched after it, in id order; callbacks may destroy objects, switch
// colliders off or change bodies. A trigger pair lost because a collider left
// the world gets its exit at once (while that collider still exists), or,
// when that happens during dispatch, right after the event being delivered.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/physics/collider.h"
#include "platform/ref.h"

class btPersistentManifold;

namespace engine::physics_detail {

struct ColliderState;
struct WorldState;

class ContactEvents {
public:
    /// Reads the dispatcher's manifolds after a step and queues the events.
    void Collect(WorldState& world);
    /// Delivers the queued events (also those queued while delivering).
    void Dispatch();
    /// A collider leaves the world: its trigger pairs end with an exit, its
    /// undelivered events are dropped.
    void ColliderRemoved(const ColliderState& collider);

private:
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Pair {
        uint64_t key;  // smaller id in the high half
        Ref<Collider> a;
        Ref<Collider> b;
    };
    struct Contact {
        Vector3 point;
        Vector3 normalOnA;  // from b towards a
        float separation;
        float impulse;
    };
    struct CollisionData {
        std::vector<Contact> contacts;
        Vector3 impulseOnA{0.0f};
        Vector3 velocityOfBRelativeToA{0.0f};
    };
    struct Event {
        Type type;
        Pair pair;
        int collision = -1;  // into _collisions
        bool cancelled = false;
    };

    void Queue(Type type, const Pair& pair, int collision = -1);
    /// Points [first, end) of a manifold, all between the two colliders.
    void CollectRun(const btPersistentManifold& manifold, int first, int end, ColliderState& c0, ColliderState& c1,
                    bool trigger);
    void Deliver(const Event& event);
    void DeliverCollision(Collider& self, Collider& other, const CollisionData& data, bool selfIsA);

    std::vector<Pair> _triggerPairs;  // overlapping after the last step, by key
    std::vector<uint64_t> _touching;  // collision pairs touching after the last step, sorted
    std::vector<Event> _events;
    std::vector<CollisionData> _collisions;
    size_t _delivering = SIZE_MAX;  // index of the event being delivered
    // Scratch reused from step to step.
    std::vector<Pair> _triggersNow;
    std::vector<uint64_t> _touchingNow;
    std::vector<Event> _collisionEvents;
    std::unordered_map<uint64_t, int> _started;  // pairs that began touching this step -> _collisions
};

}  // namespace engine::physics_detail
