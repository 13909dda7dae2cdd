#pragma once
// Base of everything a scene can destroy (objects and components). Each lives
// in a slot of a process-wide registry; a handle is the slot and the slot's
// generation, so a handle to a destroyed object resolves to nothing even when
// the slot has been reused.

#include <cstdint>
#include <string>

namespace engine {

struct ObjectHandle {
    uint32_t index = 0;       // slot + 1; 0 is the empty handle
    uint32_t generation = 0;  // bumped when the slot is freed

    explicit operator bool() const { return index != 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }
    /// True once Destroy has been asked for (the object still exists until the
    /// end-of-frame flush).
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// The live object of a handle, or null once it is gone.
    static Object* Resolve(ObjectHandle handle);
    /// Number of live objects and components, for --stats.
    static size_t LiveCount();

protected:
    void MarkDestroyRequested() { _destroyRequested = true; }

private:
    ObjectHandle _handle;
    bool _destroyRequested = false;
};

}  // namespace engine
