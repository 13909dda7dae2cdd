#pragma once
// AirDefenseController: an air-defence gun. When a player's shell enters its
// trigger volume it turns toward the shell and fires an interceptor at it;
// the volume then rests for `delayShoot`. Its interceptors pass through their
// own gun (ShotOrigin), so it is beaten by shells that come while it reloads:
// the shell after an intercepted one, most of a salvo, fast shells.

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

namespace engine {
class Collider;
}  // namespace engine

class CanonController;

class AirDefenseController : public engine::Component {
public:
    /// Rest of the trigger volume after each reaction, seconds (the gun's reload).
    float delayShoot = 0.05f;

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
    float _periodShoot = 0.0f;  // game time of the last reaction
};
