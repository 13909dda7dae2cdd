#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a
// Transform and the components attached to it. Objects are created by a Scene
// (or Instantiate) and destroyed with Destroy(); the scene owns them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Layer 0–31 (names in Layers).
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active; kept up to date as flags and
    /// parents change, so asking costs nothing however deep the object sits.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activation runs Awake (first time) and OnEnable on the subtree's
    /// components; deactivation runs OnDisable and ends their routines.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& GetScene() const { return _scene; }

    // [SECTION] Components
    /// Creates and attaches a component; Awake/OnEnable run at once when the
    /// object is active (deferred while a scene or prefab is being built).
    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// This object, then its ancestors; inactive objects only with includeInactive.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    /// This object, then its descendants depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Attaches a component made elsewhere (the type registry's factories).
    Component& AttachComponent(std::unique_ptr<Component> component, uint32_t callbacks,
                               uint32_t typeIndex);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    /// Recomputes ActiveInHierarchy of the object and the subtree under it
    /// after its own flag or its parent changed.
    void RefreshActiveInHierarchy();
    void OnHierarchyActivationChanged(bool wasActive);
    /// Runs the activation callbacks over the subtree, parents first.
    void ApplyActivation(bool active);
    /// The callbacks of this object's own components.
    void ApplyActivationToComponents(bool active);

    Scene& _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <>
struct RefTraits<Transform> {
    static const Object* ToObject(const Transform* target) { return &target->gameObject(); }
    static Transform* FromObject(Object* object) {
        return &static_cast<GameObject*>(object)->transform();
    }
};

// [SECTION] Creation and destruction

/// Clones an object and its subtree into the scene of `parent` (or the active
/// scene): the same components with their authored fields, references inside
/// the clone pointing at the clone's own objects. Awake/OnEnable run on the copy.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
/// Clones the object of `original` and returns the matching component of the copy.
template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

/// Destroys an object (with its subtree) or a component at the end of the
/// frame, or after `delay` seconds of game time. Null is ignored.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

// [SECTION] Template definitions

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    return static_cast<T*>(&AttachComponent(std::move(component), Component::CallbacksOf<T>(),
                                            UINT32_MAX));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        if (!includeInactive && !object.ActiveInHierarchy()) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : _transform.Children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const Transform* child : _transform.Children()) {
        for (T* below : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(below);
        }
    }
    return found;
}

template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent) {
    const GameObject& source = original.gameObject();
    GameObject& copy = Instantiate(source, position, rotation, parent);
    // The copy has the same components in the same order.
    const auto& from = source.Components();
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &original) return static_cast<T&>(*copy.Components()[i]);
    }
    return *copy.GetComponent<T>();
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
