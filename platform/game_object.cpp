/*
 * Runs the activation, component attachment and delayed destruction of scene objects. A changed
 * active flag matters only when it alters the state seen through the ancestors; that change then
 * spreads down the subtree, waking, enabling or disabling components through the scene. Attaching
 * follows the same path, and during a scene build the object is queued so its components wake with
 * the rest.
 */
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

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (!t->gameObject()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Taken before the flag changes, so that under an inactive parent both states are false and no
    // callback runs.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    OnHierarchyActivationChanged(wasActive);
}

void GameObject::OnHierarchyActivationChanged(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (isActive != wasActive) ApplyActivation(isActive);
}

void GameObject::ApplyActivation(bool active) {
    if (_destroyQueued || !_scene.IsLive() || _scene.IsBuilding()) return;
    // Callbacks may add or remove components and children: walk snapshots and
    // re-check the state before each call.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& component : _components) components.push_back(component.get());
    for (Component* component : components) {
        // An earlier callback may have destroyed this component or flipped the object back.
        if (component->_destroyed || ActiveInHierarchy() != active) continue;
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
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) {
        GameObject& object = child->gameObject();
        // A child switched off by its own flag stays inactive either way, so its subtree is
        // skipped.
        if (object._activeSelf && object.ActiveInHierarchy() == active) object.ApplyActivation(active);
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
