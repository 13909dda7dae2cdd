/*
 * Hands out copies of effect prefabs and takes them back once they finish. Spawn looks for an idle
 * copy of the same prefab and instantiates one only when there is none; Update retires finished
 * copies and forgets destroyed ones. The inUse flag carries an entry between the two.
 */
#include "enemies/effect_pool.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"

RIDGEFIRE_COMPONENT(EffectPool);

EffectPool& EffectPool::Of(engine::Scene& scene) {
    if (EffectPool* pool = scene.FindObjectOfType<EffectPool>()) return *pool;
    return *scene.CreateObject("EffectPool").AddComponent<EffectPool>();
}

engine::GameObject& EffectPool::Spawn(const engine::PrefabPtr& effect,
                                      const engine::Vector3& position, engine::Transform* parent) {
    for (Entry& entry : _entries) {
        engine::GameObject* object = entry.object.Get();
        if (entry.inUse || entry.prefab != effect || !object) continue;
        engine::Transform& transform = object->transform();
        // The parent is set first, because the world position below must be resolved against the
        // new parent.
        transform.SetParent(parent, false);
        transform.SetPositionAndRotation(position, engine::Quat::identity);
        // Callers may rescale a copy, as ExplosiveController::Explode does, so the prefab's scale
        // is restored or the last blast's size would carry over.
        transform.SetLocalScale(effect->Root().transform().LocalScale());
        object->SetActive(true);
        for (const auto& system : entry.systems) {
            if (engine::ParticleSystem* particles = system.Get()) particles->Play(false);
        }
        entry.inUse = true;
        return *object;
    }
    engine::GameObject& object =
        engine::Instantiate(*effect, position, engine::Quat::identity, parent);
    Entry& entry = _entries.emplace_back();
    entry.prefab = effect;
    entry.object = &object;
    entry.inUse = true;
    // The argument true also collects systems on inactive children, so that Finished waits for
    // them if they are started later.
    for (engine::ParticleSystem* particles :
         object.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->stopAction =
            engine::ParticleStopAction::None;  // the pool decides when a copy is done
        entry.systems.emplace_back(particles);
    }
    return object;
}

void EffectPool::Update() {
    for (Entry& entry : _entries) {
        engine::GameObject* object = entry.object.Get();
        if (!entry.inUse || !object || !Finished(entry)) continue;
        object->SetActive(false);
        // Back under the pool, an idle copy no longer dies with the object it played on.
        object->transform().SetParent(&transform(), false);
        entry.inUse = false;
    }
    // Copies destroyed with the object they played on are forgotten.
    std::erase_if(_entries, [](const Entry& entry) { return !entry.object; });
}

// Destroyed systems count as finished, and a copy with no systems is finished at once, so neither
// can hold an entry forever.
bool EffectPool::Finished(const Entry& entry) const {
    return std::none_of(entry.systems.begin(), entry.systems.end(), [](const auto& system) {
        const engine::ParticleSystem* particles = system.Get();
        return particles && particles->isPlaying();
    });
}

int EffectPool::ActiveCount() const {
    // A destroyed copy can stay in the list until the next Update, so both counts check the object
    // as well as the flag.
    return int(std::count_if(_entries.begin(), _entries.end(),
                             [](const Entry& entry) { return entry.inUse && entry.object; }));
}

int EffectPool::IdleCount() const {
    return int(std::count_if(_entries.begin(), _entries.end(),
                             [](const Entry& entry) { return !entry.inUse && entry.object; }));
}
