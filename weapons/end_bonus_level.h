#pragma once
// EndBonusLevel: the trigger volume at the end of a bonus level's route. When
// the player object reaches it the level is won, whatever targets remain: the
// gunship is shown again and the camera returns to its recorded pose.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Collider;
}
class PlayerController;

class EndBonusLevel : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<PlayerController> _playerController;
    engine::Vector3 _initialPosition{0.0f};  // the main camera's local pose at creation
    engine::Vector3 _initialRotation{0.0f};
};
