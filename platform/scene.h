#pragma once
// Scene: owns a tree of GameObjects and runs their lifecycle. The Engine ticks
// the one live scene; scenes that are not live (prefab templates, a level
// being loaded in the background) hold objects whose Awake has not run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"

namespace engine {

class Scene {
public:
    /// A live scene runs Awake/OnEnable as objects appear; a scene built
    /// not-live runs them all when Activate() is called.
    explicit Scene(std::string name, bool live = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLive() const { return _live; }

    // [SECTION] Objects
    /// A new empty object ("new GameObject(name)"), as the last child of
    /// `parent` or as the last root.
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    std::vector<Transform*>& MutableRootTransforms() { return _roots; }
    /// An object by slash-separated path of names from a root ("Truck/Gun"), or by
    /// bare name anywhere when the path has no slash. Active objects only.
    GameObject* Find(std::string_view path) const;
    /// The first component of a type in hierarchy order (roots in order, depth-first).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t ObjectCount() const { return _objects.size(); }

    /// Defers Awake/OnEnable of everything created while it lives; at its end
    /// they run in hierarchy order (so fields and references are all set first).
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };
    bool IsBuilding() const { return _buildDepth > 0; }

    // [SECTION] Engine-facing lifecycle (called by the Engine's frame loop)
    /// Makes a not-live scene live: Awake/OnEnable for every active object.
    void Activate();
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Destroys what was queued (and what came due); runs OnDisable/OnDestroy.
    void FlushDestroyed(double time);
    void QueueDestroy(GameObject& object, double dueTime);
    void QueueDestroy(Component& component, double dueTime);

    /// Calls fn(GameObject&) for every object in hierarchy order.
    template <class Fn> void ForEachObject(Fn&& fn, bool includeInactive = true) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void AddRoot(GameObject& object) { _roots.push_back(&object.transform()); }
    void RemoveRoot(GameObject& object);
    void Awaken(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void RegisterCallbacks(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void EndBuild();
    static void RunPhase(const std::vector<Component*>& list, void (Component::*callback)());
    template <class Fn> static void Walk(const Transform& t, Fn& fn, bool includeInactive);

    std::string _name;
    bool _live;
    int _buildDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<ObjectHandle> _builtObjects;  // created inside a BuildScope
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    struct PendingDestroy {
        ObjectHandle handle;
        double dueTime;
    };
    std::vector<PendingDestroy> _destroyQueue;
    bool _removedSomething = false;
};

template <class Fn>
void Scene::Walk(const Transform& t, Fn& fn, bool includeInactive) {
    // Depth first with a stack of its own, so a deep hierarchy cannot run out
    // of call stack. Children may be added by fn; walk the ones present when
    // their parent is reached.
    std::vector<const Transform*> pending{&t};
    while (!pending.empty()) {
        const Transform& current = *pending.back();
        pending.pop_back();
        GameObject& object = current.gameObject();
        if (!includeInactive && !object.ActiveSelf()) continue;
        fn(object);
        const std::vector<Transform*>& children = current.Children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

template <class Fn>
void Scene::ForEachObject(Fn&& fn, bool includeInactive) const {
    const std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) Walk(*root, fn, includeInactive);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& object) {
            if (found) return;
            for (T* component : object.GetComponents<T>()) {
                if (includeInactive || component->Enabled()) {
                    found = component;
                    return;
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachObject(
        [&](GameObject& object) {
            for (T* component : object.GetComponents<T>()) {
                if (includeInactive || component->Enabled()) found.push_back(component);
            }
        },
        includeInactive);
    return found;
}

}  // namespace engine
