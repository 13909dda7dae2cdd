/*
 * Decides from the object hierarchy alone what an enemy's projectile leaves untouched;
 * PassesThrough widens the answer of Spares by building pieces.
 */
#include "enemies/shot_origin.h"

#include "enemies/destructible_controller.h"
#include "enemies/target_to_kill.h"
#include "fracture/fragment_item.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/transform.h"

engine::GameObject& ShotOrigin::ShooterOf(const engine::Component& gun) {
    if (DestructibleController* vehicle = gun.GetComponentInParent<DestructibleController>())
        return vehicle->gameObject();
    return gun.gameObject();
}

bool ShotOrigin::Spares(const engine::GameObject& object) const {
    if (!_isSet) return false;
    // Once the shooter is destroyed the reference gives null, and _isSet still lets the target
    // test below spare the other targets.
    if (const engine::GameObject* shooter = _shooter.Get();
        shooter && object.transform().IsChildOf(shooter->transform()))
        return true;
    return object.GetComponentInParent<TargetToKill>() != nullptr;
}

bool ShotOrigin::PassesThrough(const engine::GameObject& object) const {
    return _isSet && (Spares(object) || object.GetComponentInParent<FragmentItem>() != nullptr);
}
