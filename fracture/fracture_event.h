#pragma once
// FractureEvent: the listeners of one event of the fracture library (a
// fragment released, an object broken). An event is a handle to its listener
// list: copies of it share the list, so a fragment that is handed a
// component's completion event raises the listeners the component has then.
//
//   fracture->callbackOptions->onCompleted.AddListener([this] { ++_broken; });
//
// Listeners are added by code, never authored; in content an event field may
// only be null. Listeners run in the order added; one added while the event
// runs joins from the next Invoke.

#include <functional>
#include <memory>
#include <vector>

#include "platform/reflection.h"

template <class... Args>
class FractureEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) _listeners->push_back(std::move(listener));
    }
    void RemoveAllListeners() { _listeners->clear(); }
    size_t ListenerCount() const { return _listeners->size(); }
    bool HasListeners() const { return !_listeners->empty(); }

    void Invoke(Args... args) const {
        if (_listeners->empty()) return;
        const std::vector<Listener> listeners = *_listeners;
        for (const Listener& listener : listeners) listener(args...);
    }

private:
    std::shared_ptr<std::vector<Listener>> _listeners = std::make_shared<std::vector<Listener>>();
};

/// Event fields: null in content (listeners are wired by code); Instantiate
/// hands the copy the same listener list.
namespace engine {
template <class... Args>
struct FieldCodec<FractureEvent<Args...>> {
    static void Read(const Json& value, FractureEvent<Args...>& out, LoadContext& context) {
        if (!value.is_null()) context.Fail("events are wired by code; author null or leave it out");
        out = FractureEvent<Args...>();
    }
    static void Copy(FractureEvent<Args...>& to, const FractureEvent<Args...>& from,
                     const CloneContext&) {
        to = from;
    }
};
}  // namespace engine
