#pragma once
// EffectPool: the scene's reusable blast and death effects. Spawn plays a copy
// of an effect prefab; once every particle system of the copy has finished,
// the copy is switched off and kept for the next spawn of the same prefab, so
// explosions allocate nothing after the first few. One pool per scene, on a
// root object of its own made on first use.
//
// Effect prefabs are plain particle systems; their stop actions are ignored
// in the pool (it decides when a copy is done), so the same prefab still
// cleans itself up when instantiated directly.

#include <vector>

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class ParticleSystem;
class Scene;
}  // namespace engine

class EffectPool : public engine::Component {
public:
    void Update() override;

    /// The pool of `scene`, made on the first call (a scene-wide look-up: call at creation).
    static EffectPool& Of(engine::Scene& scene);

    /// Plays a copy of `effect` at a world position with no rotation and the
    /// prefab's own scale, as a child of `parent` when given.
    engine::GameObject& Spawn(const engine::PrefabPtr& effect, const engine::Vector3& position,
                              engine::Transform* parent = nullptr);

    /// Copies playing now, and copies kept for reuse.
    int ActiveCount() const;
    int IdleCount() const;

private:
    struct Entry {
        engine::PrefabPtr prefab;
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Ref<engine::ParticleSystem>> systems;
        bool inUse = false;
    };
    bool Finished(const Entry& entry) const;

    std::vector<Entry> _entries;
};
