#pragma once
// Component: the base of every behaviour attached to a GameObject.
//
// The engine calls, in this order over a component's life:
//   Awake       once, when its object is first active (scene load, Instantiate, AddComponent)
//   OnEnable    after Awake and whenever it becomes active and enabled again
//   Start       once, before its first FixedUpdate/Update
//   FixedUpdate every physics step      Update / LateUpdate every frame
//   OnDisable   when it becomes inactive or disabled, and before destruction
//   OnDestroy   once, at the end-of-frame flush after Destroy (only if it was awoken)
// Physics events (OnTrigger*, OnCollisionEnter) are dispatched after each step.
// Inactive objects and disabled components get no calls.
//
// Overrides must be public: the engine finds out at AddComponent time which of
// the per-frame callbacks a type overrides and only calls those, so a
// component without an Update costs nothing per frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// The registered type name ("ArtilleryController"), or "" for unregistered types.
    std::string_view TypeName() const;

    // [SECTION] Lifecycle (override what you need; keep overrides public)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // [SECTION] Physics events: valid during the call only; do not store the arguments.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // [SECTION] Authored values
    /// A problem of the authored fields taken together, which no single
    /// field's reader can see (a count that must match another field, a
    /// product that must stay finite). Content loading asks once every field
    /// of the file is set, before anything wakes; a problem fails the load,
    /// located at `field`. Empty when the values are sound.
    struct FieldProblem {
        std::string field;
        std::string problem;
    };
    virtual FieldProblem CheckAuthoredFields() const { return {}; }

    // [SECTION] Routines: owned by this component; they end when it is destroyed
    // or its object is deactivated.
    /// Runs the routine at once up to its first wait; it continues in the
    /// routine phase of later frames.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // [SECTION] Look-ups on the own object (creation time; keep the result)
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    /// Which per-frame and event callbacks a type overrides (set by the engine).
    enum Callback : uint32_t {
        kFixedUpdate = 1u << 0,
        kUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kTriggerEvents = 1u << 3,
        kCollisionEvents = 1u << 4,
    };
    uint32_t Callbacks() const { return _callbacks; }

    template <class T>
    static constexpr uint32_t CallbacksOf();

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    uint32_t _callbacks = 0;
    uint32_t _typeIndex = UINT32_MAX;  // into the TypeRegistry, UINT32_MAX if unregistered
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _startPending = false;
    bool _destroyed = false;      // OnDestroy ran; memory freed at the flush
};

template <class T>
constexpr uint32_t Component::CallbacksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint32_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
        flags |= kTriggerEvents;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter),
                                  void (Component::*)(const Collision&)>) {
        flags |= kCollisionEvents;
    }
    return flags;
}

}  // namespace engine

// GameObject completes the look-up templates declared above.
#include "platform/game_object.h"
