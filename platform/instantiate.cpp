// Instantiate: clones an object subtree through the reflection table.

#include <unordered_map>

#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/scene.h"

namespace engine {
namespace {

class SubtreeClone final : public CloneContext {
public:
    GameObject* Map(GameObject* original) const override {
        auto it = _clones.find(original);
        return it == _clones.end() ? original : it->second;
    }
    void Add(const GameObject& original, GameObject& clone) {
        _clones[const_cast<GameObject*>(&original)] = &clone;
    }

private:
    std::unordered_map<GameObject*, GameObject*> _clones;
};

/// Creates the objects and components of the copy (fields are copied later,
/// once every clone exists, so references inside the subtree can be mapped).
GameObject& CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                      SubtreeClone& map,
                      std::vector<std::pair<const Component*, Component*>>& components) {
    GameObject& copy = scene.CreateObject(original.Name(), parent);
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.transform();
    copy.transform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    copy.transform().SetLocalScale(from.LocalScale());
    map.Add(original, copy);
    for (const auto& component : original.Components()) {
        if (component->IsDestroyRequested()) continue;
        const TypeInfo* type = TypeRegistry::Get(TypeRegistry::IndexOf(*component));
        if (!type) continue;  // unregistered types cannot be cloned (tests' ad-hoc components)
        Component& added = TypeRegistry::Add(copy, *type);
        added.SetEnabled(component->Enabled());
        components.emplace_back(component.get(), &added);
    }
    for (const Transform* child : original.transform().Children()) {
        if (child->gameObject().IsDestroyRequested()) continue;
        CloneTree(child->gameObject(), scene, &copy.transform(), map, components);
    }
    return copy;
}

/// Builds the copy; `place` sets the root's pose before Awake runs.
template <class Place>
GameObject& InstantiateWith(const GameObject& original, Transform* parent, Place place) {
    Scene& scene = parent ? parent->gameObject().GetScene() : Engine::Current().ActiveScene();
    SubtreeClone map;
    std::vector<std::pair<const Component*, Component*>> components;
    Scene::BuildScope build(scene);
    GameObject& root = CloneTree(original, scene, parent, map, components);
    place(root.transform());
    for (auto& [from, to] : components) {
        const TypeInfo* type = TypeRegistry::Get(TypeRegistry::IndexOf(*from));
        for (const FieldInfo* field : TypeRegistry::AllFields(*type)) field->copy(*to, *from, map);
    }
    return root;  // Awake/OnEnable run as the build scope closes
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateWith(original, parent, [](Transform&) {});
}

GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return InstantiateWith(original, parent, [&](Transform& root) {
        root.SetPositionAndRotation(position, rotation);
    });
}

}  // namespace engine
