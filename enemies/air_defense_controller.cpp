/*
 * Answers a player's shell entering the trigger volume by turning the gun and launching a homing
 * interceptor. OnTriggerEnter applies the cool-down and the shell test, then hands the shell to
 * AutoShoot, which spawns the bullet at the child canon's muzzle and fills in its target, origin
 * and speed. Canon and prefab are looked up in Awake; without either one no shot is fired.
 */
#include "enemies/air_defense_controller.h"

#include "enemies/auto_bullet_controller.h"
#include "enemies/direction.h"
#include "enemies/explosive_controller.h"
#include "enemies/shot_origin.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "weapons/bullet_controller.h"
#include "weapons/canon_controller.h"

RIDGEFIRE_COMPONENT(AirDefenseController, RF_FIELD(delayShoot));

void AirDefenseController::Awake() {
    _canonController = GetComponentInChildren<CanonController>();
    _autoBulletPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/AutoBullet");
}

void AirDefenseController::OnTriggerEnter(engine::Collider& other) {
    const float now = engine::Time::time();
    // Strictly more than delayShoot must have passed. As _periodShoot starts at 0, the gun also
    // rests for the first delayShoot seconds of game time.
    if (!(now - _periodShoot > delayShoot)) return;
    engine::GameObject& entered = other.gameObject();
    if (entered.CompareTag("Bullet")) {
        const BulletController* shell = entered.GetComponent<BulletController>();
        if (!shell || !shell->isFromPlayer)
            return;  // not a player's shell: the cool-down is not restarted
        const engine::Vector3 offset = shell->transform().Position() - transform().Position();
        // The zero y keeps the gun level, turning it about the vertical axis only. An offset of
        // (100, 40, 10) gives the direction (10, 0, 10), a yaw of 45 degrees.
        transform().SetRotation(
            engine::Quat::LookRotation({offset.x - AIM_X_OFFSET, 0.0f, offset.z}));
        AutoShoot(entered);
    }
    _periodShoot = now;
}

void AirDefenseController::AutoShoot(engine::GameObject& target) {
    CanonController* canon = _canonController.Get();
    const engine::Transform* muzzle = canon ? canon->shotPoint.Get() : nullptr;
    if (!muzzle || !_autoBulletPrefab) return;
    const engine::Vector3 direction =
        DirectionOrZero(target.transform().Position() - transform().Position());
    engine::GameObject& fired = engine::Instantiate(*_autoBulletPrefab, muzzle->Position(),
                                                    engine::Quat::LookRotation(direction));
    if (AutoBulletController* interceptor = fired.GetComponent<AutoBulletController>()) {
        interceptor->SetTarget(&target);  // homes from its first frame
        interceptor->Origin().Set(ShotOrigin::ShooterOf(*this));
        interceptor->speed = AutoBulletController::INTERCEPTOR_SPEED;
        interceptor->isFromAirDefense = true;
        if (target.CompareTag("Player")) {
            if (ExplosiveController* explosive = interceptor->GetExplosiveController()) {
                explosive->SetDisplayParticle(false);
            }
        }
    }
    canon->OnShoot();
}
