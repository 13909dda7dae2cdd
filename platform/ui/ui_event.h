#pragma once
// UiEvent: the listeners of one widget event (a button's click, press or
// release). Game code adds its actions when it finds its buttons:
//
//   playButton->onClick.AddListener([this] { OnPlay(); });
//
// Listeners run in the order added, on the game thread, during the frame's
// Update phase. A listener may add or remove listeners; the change applies
// from the next Invoke.

#include <functional>
#include <vector>

namespace engine {

class UiEvent {
public:
    void AddListener(std::function<void()> action) {
        if (action) _listeners.push_back(std::move(action));
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke() const {
        const std::vector<std::function<void()>> listeners = _listeners;
        for (const auto& listener : listeners) listener();
    }

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace engine
