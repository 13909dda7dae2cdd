/*
 * Keeps a scene's objects alive and moves their components through Awake, OnEnable, Start, the
 * per-frame callbacks, OnDisable and OnDestroy. Flags on each component record how far it has
 * come, so the steps can be requested repeatedly. Enabling queues a component for
 * RunPendingStarts, which enters it in the phase lists that RunPhase walks. Destruction has two
 * stages: callbacks run and flags are set first, then FlushDestroyed sweeps the flagged components
 * out of the lists and frees them. The lists hold raw pointers, so that sweep must come before the
 * memory goes.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>


namespace engine {

Scene::Scene(std::string name, bool live) : _name(std::move(name)), _live(live) {}

Scene::~Scene() {
    // Unloading: every object gets OnDisable and OnDestroy, roots in order.
    // The roots leave the list all at once (taking each off its front cost
    // time quadratic in their number); roots the callbacks make meanwhile go
    // the same way after them.
    _destroyQueue.clear();
    while (!_roots.empty()) {
        // DestroyObjectNow only flags objects, so the pointers in the exchanged list stay valid
        // until _objects is cleared below.
        for (Transform* root : std::exchange(_roots, {})) DestroyObjectNow(root->gameObject());
    }
    _objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    if (parent) {
        assert(&parent->gameObject().GetScene() == this);
        object._transform._parent = parent;
        parent->_children.push_back(&object._transform);
        object._activeInHierarchy = parent->gameObject()._activeInHierarchy;
    } else {
        AddRoot(object);
    }
    // Kept as a handle, because the object may be destroyed before the outermost BuildScope ends.
    if (_buildDepth > 0) _builtObjects.push_back(object.Handle());
    return object;
}

// An object that is not in the list is ignored; the destructor relies on this, having emptied
// _roots before it destroys them.
void Scene::RemoveRoot(GameObject& object) {
    auto it = std::find(_roots.begin(), _roots.end(), &object.transform());
    if (it != _roots.end()) _roots.erase(it);
}

GameObject* Scene::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        ForEachObject(
            [&](GameObject& object) {
                // The first match in hierarchy order wins; the walk still visits the rest. Passing
                // false skips inactive objects together with their subtrees.
                if (!found && object.Name() == path) found = &object;
            },
            false);
        return found;
    }
    // "Truck/Gun/Barrel" splits at 5 into the root name "Truck" and the rest "Gun/Barrel". If that
    // rest is missing or inactive under one root, the next root of the same name is tried.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->gameObject().Name() != rootName || !root->gameObject().ActiveSelf()) continue;
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            if (found->gameObject().ActiveInHierarchy()) return &found->gameObject();
        }
    }
    return nullptr;
}

// [SECTION] Building and activation

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene) { ++_scene._buildDepth; }

Scene::BuildScope::~BuildScope() {
    // Scopes nest: only the outermost one, bringing the depth back to 0, wakes the objects.
    if (--_scene._buildDepth == 0) _scene.EndBuild();
}

void Scene::EndBuild() {
    if (!_live) return;  // Activate() awakens everything later
    // The list is taken out first, so a BuildScope opened by an Awake or OnEnable below records
    // into a fresh one.
    const std::vector<ObjectHandle> built = std::move(_builtObjects);
    _builtObjects.clear();
    // An object's activation covers its subtree: only the tops of what was
    // built need it, so a deep clone is woken once, not once per ancestor.
    std::unordered_set<const GameObject*> woken;
    for (ObjectHandle handle : built) {
        auto* object = static_cast<GameObject*>(Object::Resolve(handle));
        // Inserted before the parent check, so skipped objects count as covered too. For a new
        // chain A > B > C, A is activated, B is skipped because of A, and C because of B.
        if (!object || !object->ActiveInHierarchy() || !woken.insert(object).second) continue;
        const Transform* parent = object->transform().Parent();
        if (parent && woken.contains(&parent->gameObject())) continue;
        object->ApplyActivation(true);
    }
}

void Scene::Activate() {
    if (_live) return;
    // Set before any callback runs; otherwise EndBuild would return early for a BuildScope opened
    // inside one.
    _live = true;
    _builtObjects.clear();
    // A copy, since callbacks may add or remove roots during the loop.
    const std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) {
        if (root->gameObject().ActiveSelf()) root->gameObject().ApplyActivation(true);
    }
}

void Scene::Awaken(Component& component) {
    if (component._awoken || component._destroyed) return;
    // Set before the call, so a nested Awaken returns at once. Enabled is read only after Awake,
    // which may have changed it.
    component._awoken = true;
    component.Awake();
    if (component.Enabled() && component.gameObject().ActiveInHierarchy()) EnableComponent(component);
}

void Scene::EnableComponent(Component& component) {
    if (component._enabledCalled || component._destroyed) return;
    component._enabledCalled = true;
    component.OnEnable();
    // Start runs once in a component's life, so enabling it again later does not queue it.
    if (!component._started) QueueStart(component);
}

void Scene::DisableComponent(Component& component) {
    // OnDisable is paired with OnEnable: a component that was never enabled, or is already
    // disabled, gets none.
    if (!component._enabledCalled) return;
    component._enabledCalled = false;
    component.OnDisable();
}

void Scene::QueueStart(Component& component) {
    if (component._startPending || component._started) return;
    component._startPending = true;
    _pendingStarts.push_back(&component);
}

void Scene::RegisterCallbacks(Component& component) {
    const uint32_t callbacks = component.Callbacks();
    if (callbacks & Component::kFixedUpdate) _fixedUpdaters.push_back(&component);
    if (callbacks & Component::kUpdate) _updaters.push_back(&component);
    if (callbacks & Component::kLateUpdate) _lateUpdaters.push_back(&component);
}

// [SECTION] Per-frame phases

void Scene::RunPendingStarts() {
    // Start may create objects whose Starts join this same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i];
        if (!component) continue;
        // Cleared before the checks below, so that a component dropped here as inactive can be
        // queued again.
        component->_startPending = false;
        if (component->_destroyed || component->_started) continue;
        if (!component->IsActiveAndEnabled()) continue;  // queued again by its next OnEnable
        component->_started = true;
        // Reached once per component, as _started is already set, so no phase list holds it twice.
        // Disabling leaves it listed; RunPhase skips it.
        RegisterCallbacks(*component);
        component->Start();
    }
    _pendingStarts.clear();
}

void Scene::RunPhase(const std::vector<Component*>& list, void (Component::*callback)()) {
    // Components started during the phase are appended and wait for the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // _enabledCalled: awake, enabled and active in hierarchy, without walking the parents.
        if (component && component->_enabledCalled && !component->IsDestroyRequested()) {
            (component->*callback)();
        }
    }
}

void Scene::RunFixedUpdate() { RunPhase(_fixedUpdaters, &Component::FixedUpdate); }
void Scene::RunUpdate() { RunPhase(_updaters, &Component::Update); }
void Scene::RunLateUpdate() { RunPhase(_lateUpdaters, &Component::LateUpdate); }

// [SECTION] Destruction

void Scene::QueueDestroy(GameObject& object, double dueTime) {
    object.MarkDestroyRequested();
    _destroyQueue.push_back({object.Handle(), dueTime});
}

void Scene::QueueDestroy(Component& component, double dueTime) {
    component.MarkDestroyRequested();
    _destroyQueue.push_back({component.Handle(), dueTime});
}

void Scene::FlushDestroyed(double time) {
    // OnDestroy may destroy more; keep going until nothing due is left.
    for (int pass = 0; pass < 64; ++pass) {
        std::vector<ObjectHandle> due;
        std::vector<PendingDestroy> later;
        for (const PendingDestroy& pending : _destroyQueue) {
            // With time 10, an entry due at 10 is destroyed now and one due at 10.5 is kept.
            if (pending.dueTime <= time) {
                due.push_back(pending.handle);
            } else {
                later.push_back(pending);
            }
        }
        if (due.empty()) break;
        // Replaced before the callbacks run, so whatever they queue lands in the new queue and is
        // seen by the next pass. After 64 passes the remainder waits for the next flush.
        _destroyQueue = std::move(later);
        for (ObjectHandle handle : due) {
            Object* target = Object::Resolve(handle);
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyObjectNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*component);
            }
        }
    }
    if (!_removedSomething) return;
    _removedSomething = false;
    // Reads the component itself, so these four lists must be purged before the components are
    // freed below.
    auto dead = [](const Component* component) { return component->_destroyed; };
    std::erase_if(_fixedUpdaters, dead);
    std::erase_if(_updaters, dead);
    std::erase_if(_lateUpdaters, dead);
    std::erase_if(_pendingStarts, dead);
    // Components first (they are owned by objects), then the objects themselves.
    for (auto& object : _objects) {
        std::erase_if(object->_components, [](const auto& c) { return c->_destroyed; });
    }
    std::erase_if(_objects, [](const auto& object) { return object->_destroyQueued; });
}

void Scene::DestroyObjectNow(GameObject& root) {
    // An object queued twice, or queued along with its ancestor, is still in memory during this
    // flush; the flag stops a second round of callbacks.
    if (root._destroyQueued) return;
    std::vector<GameObject*> subtree;
    auto collect = [&](GameObject& object) { subtree.push_back(&object); };
    Walk(root.transform(), collect, true);
    // The whole subtree is disabled before the first OnDestroy runs.
    for (GameObject* object : subtree) {
        object->_destroyQueued = true;
        for (auto& component : object->_components) DisableComponent(*component);
    }
    for (GameObject* object : subtree) {
        for (auto& component : object->_components) {
            component->StopAllRoutines();
            if (component->_awoken && !component->_destroyed) component->OnDestroy();
            component->_destroyed = true;
        }
    }
    // Only the top is unlinked; its descendants are flagged too and leave in the same sweep.
    root.transform().DetachFromParent();
    _removedSomething = true;
}

void Scene::DestroyComponentNow(Component& component) {
    if (component._destroyed) return;
    DisableComponent(component);
    component.StopAllRoutines();
    // A component that never had Awake gets no OnDestroy.
    if (component._awoken) component.OnDestroy();
    component._destroyed = true;
    _removedSomething = true;
}

}  // namespace engine
