#pragma once
// Ref<T>: a weak handle to an object or component. It reads as empty once the
// target is destroyed (from the end-of-frame flush on), so it is safe to keep
// across frames, in routines, tweens and authored fields. Resolve it once per
// call; do not keep the raw pointer it returns.

#include <type_traits>

#include "platform/object.h"

namespace engine {

/// How a Ref finds the registry object of a T and back. Types that are not
/// themselves Objects (Transform) specialise it.
template <class T>
struct RefTraits {
    static const Object* ToObject(const T* target) { return target; }
    static T* FromObject(Object* object) { return static_cast<T*>(object); }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : _handle(target ? RefTraits<T>::ToObject(target)->Handle() : ObjectHandle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when it is gone or the handle is empty.
    T* Get() const {
        Object* object = Object::Resolve(_handle);
        return object ? RefTraits<T>::FromObject(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return bool(_handle); }
    void Reset() { _handle = {}; }
    ObjectHandle Handle() const { return _handle; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectHandle _handle;
};

}  // namespace engine
