#pragma once
// AirDefenseController: an air-defence gun. When a player's shell enters its
// trigger volume it turns toward the shell and fires an interceptor at it;
// the volume then rests for 0.05 s.

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

namespace engine {
class Collider;
}  // namespace engine

class CanonController;

class AirDefenseController : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Fires an interceptor that homes on `target` from its first frame.
    void AutoShoot(engine::GameObject& target);

    /// Subtracted from the x offset to the shell when the gun turns toward it
    /// (world units, not an angle).
    static constexpr float AIM_X_OFFSET = 90.0f;

private:
    engine::Ref<CanonController> _canonController;
    engine::PrefabPtr _autoBulletPrefab;
    float _delayShoot = 0.05f;  // cool-down of the trigger volume, seconds
    float _periodShoot = 0.0f;  // game time of the last reaction
};
