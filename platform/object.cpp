/*
 * Gives each Object a slot in a global table and a handle that stops resolving once the object is
 * destroyed. Construction reuses a freed slot or appends one, destruction clears it and raises its
 * generation, and Resolve accepts a handle only while the generations match. The table has no
 * locking.
 */
#include "platform/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    uint32_t slot;
    if (!registry.freeSlots.empty()) {
        slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot = uint32_t(registry.slots.size());
        registry.slots.emplace_back();
    }
    registry.slots[slot].object = this;
    // The index is the slot plus one, so no object gets index 0.
    _handle = {slot + 1, registry.slots[slot].generation};
    ++registry.live;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[_handle.index - 1];
    assert(slot.object == this);
    slot.object = nullptr;
    // Invalidates old handles: after {1, 1} dies, the next object in slot 0 gets {1, 2}.
    ++slot.generation;
    registry.freeSlots.push_back(_handle.index - 1);
    --registry.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (!handle) return nullptr;
    const Registry& registry = TheRegistry();
    if (handle.index > registry.slots.size()) return nullptr;
    const Slot& slot = registry.slots[handle.index - 1];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
