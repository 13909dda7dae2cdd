#pragma once
// ActiveList: the enabled components of one kind, kept by the components
// themselves from OnEnable to OnDisable, so that the renderer finds what to
// draw without walking the scene. Adding and removing are O(1); the order is
// not kept (the renderer sorts what it draws).

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ActiveList {
public:
    static constexpr size_t kNotListed = size_t(-1);

    /// Lists `item`; `slot` (a member of the item) remembers where, until Remove.
    void Add(T* item, size_t& slot) {
        if (slot != kNotListed) return;
        slot = _items.size();
        _items.push_back(item);
        _slots.push_back(&slot);
    }
    void Remove(size_t& slot) {
        if (slot == kNotListed || slot >= _items.size()) return;
        const size_t last = _items.size() - 1;
        _items[slot] = _items[last];
        _slots[slot] = _slots[last];
        *_slots[slot] = slot;
        _items.pop_back();
        _slots.pop_back();
        slot = kNotListed;
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
    std::vector<size_t*> _slots;
};

}  // namespace engine
