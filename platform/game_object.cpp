#include "platform/game_object.h"

#include <cassert>

#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(scene), _name(std::move(name)), _transform(*this) {}

// Members die in reverse order of declaration, so the components go while the transform and name
// still exist.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    // Without asserts, out-of-range layers are clamped: -1 becomes 0 and 40 becomes 31.
    _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    OnHierarchyActivationChanged(wasActive);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) return;
    // Descendants whose own flag is off stay inactive; the rest follow.
    std::vector<GameObject*> pending{this};
    while (!pending.empty()) {
        GameObject& object = *pending.back();
        pending.pop_back();
        object._activeInHierarchy = active;
        for (Transform* child : object._transform.Children()) {
            if (child->gameObject()._activeSelf) pending.push_back(&child->gameObject());
        }
    }
}

void GameObject::OnHierarchyActivationChanged(bool wasActive) {
    if (_activeInHierarchy != wasActive) ApplyActivation(_activeInHierarchy);
}

void GameObject::ApplyActivation(bool active) {
    if (_destroyQueued || !_scene.IsLive() || _scene.IsBuilding()) return;
    ApplyActivationToComponents(active);
    // Depth first with a stack of its own (a deep hierarchy must not run out
    // of call stack). Callbacks may add or remove children: each object's
    // children are taken as they are when it is reached, and each child's
    // state is checked again just before its turn.
    std::vector<Transform*> pending;
    auto pushChildren = [&pending](const GameObject& object) {
        const std::vector<Transform*>& children = object._transform.Children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    };
    pushChildren(*this);
    while (!pending.empty()) {
        GameObject& object = pending.back()->gameObject();
        pending.pop_back();
        if (object._destroyQueued || !object._activeSelf || object._activeInHierarchy != active) {
            continue;
        }
        object.ApplyActivationToComponents(active);
        pushChildren(object);
    }
}

void GameObject::ApplyActivationToComponents(bool active) {
    // Callbacks may add or remove components: walk a snapshot and re-check
    // the state before each call.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& component : _components) components.push_back(component.get());
    for (Component* component : components) {
        if (component->_destroyed || _activeInHierarchy != active) continue;
        if (active) {
            if (!component->_awoken) {
                _scene.Awaken(*component);
            } else if (component->Enabled()) {
                _scene.EnableComponent(*component);
            }
        } else {
            _scene.DisableComponent(*component);
            component->StopAllRoutines();
        }
    }
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, uint32_t callbacks,
                                       uint32_t typeIndex) {
    Component& attached = *component;
    attached._gameObject = this;
    attached._callbacks = callbacks;
    // AddComponent passes UINT32_MAX to have the index looked up from the attached instance.
    attached._typeIndex = typeIndex != UINT32_MAX ? typeIndex : TypeRegistry::IndexOf(attached);
    _components.push_back(std::move(component));
    if (_scene.IsBuilding()) {
        // Woken with the rest of the build, even when the object itself is older.
        _scene._builtObjects.push_back(Handle());
    } else if (_scene.IsLive() && ActiveInHierarchy()) {
        // Woken last, once the owner is set and GetComponent can find it. On an inactive object it
        // waits for ApplyActivation.
        _scene.Awaken(attached);
    }
    return attached;
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    object->GetScene().QueueDestroy(*object, Time::timeAsDouble() + double(delay));
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    component->gameObject().GetScene().QueueDestroy(*component,
                                                    Time::timeAsDouble() + double(delay));
}

}  // namespace engine
