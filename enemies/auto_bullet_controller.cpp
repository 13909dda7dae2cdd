/*
 * Flies a rocket frame by frame and decides what happens on contact. Update moves and turns the
 * transform and reports the velocity to the body; OnTriggerEnter damages the truck, explodes on
 * the listed tags or takes out a player's shell. Interceptors also start Predict on every physics
 * step, which uses the reported velocity to look for a hit one step ahead. Both contact paths ask
 * _origin, so that a shot does not react to its own shooter.
 */
#include "enemies/auto_bullet_controller.h"

#include <array>
#include <string_view>

#include "core/player_controller.h"
#include "enemies/direction.h"
#include "enemies/explosive_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "ui/health_player_bar_controller.h"
#include "weapons/bullet_controller.h"
#include "weapons/truck_artillery_controller.h"

RIDGEFIRE_COMPONENT(AutoBulletController, RF_FIELD(damage), RF_FIELD(top), RF_FIELD(speed),
                    RF_FIELD(isFromAirDefense));

namespace {

/// Tags a rocket explodes on, in the order they are tested.
constexpr std::array<std::string_view, 5> kExplodeOn = {"DestructibleItem", "Ground", "Hostage",
                                                        "WarVehicle", "CrowdSoldiers"};

// Gives null for an enemy's shell and for a tagged object without a BulletController, so both
// contact paths treat these as no shell at all.
BulletController* PlayerShell(const engine::GameObject& object) {
    if (!object.CompareTag("Bullet")) return nullptr;
    BulletController* shell = object.GetComponent<BulletController>();
    return shell && shell->isFromPlayer ? shell : nullptr;
}

}  // namespace

void AutoBulletController::Awake() {
    _explosionController = GetComponent<ExplosiveController>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    _healthPlayerBarController =
        gameObject().GetScene().FindObjectOfType<HealthPlayerBarController>();
}

void AutoBulletController::FixedUpdate() {
    if (isFromAirDefense) StartRoutine(Predict());
}

void AutoBulletController::Update() {
    engine::Transform& self = transform();
    const engine::Vector3 position = self.Position();
    const engine::Transform* nose = top.Get();
    const engine::Vector3 ahead = (nose ? nose->Position() : position + self.Forward()) - position;
    const engine::GameObject* homing = _target.Get();
    const engine::Vector3 aim = homing ? DirectionOrZero(AimPointOf(*homing) - position) : ahead;
    // While it has a target, an interceptor moves straight along the line to it, wherever its nose
    // points. Other rockets move along the nose, so they fly a curve as the turn below brings the
    // nose round.
    const engine::Vector3 move = isFromAirDefense ? aim : DirectionOrZero(ahead);
    const float step = engine::Time::deltaTime();
    self.SetPositionAndRotation(
        position + move * step * speed,
        engine::Quat::Slerp(self.Rotation(), engine::Quat::LookRotation(aim), step * TURN_RATE));
    // The body is carried by its transform; it reports the flight velocity so
    // the look-ahead of the coming physics step sees where the rocket goes.
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(move * speed);
}

void AutoBulletController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& hit = other.gameObject();
    if (_origin.PassesThrough(hit)) return;
    if (hit.CompareTag("Player")) {
        const TruckArtilleryController* truck = hit.GetComponent<TruckArtilleryController>();
        HealthPlayerBarController* health = _healthPlayerBarController.Get();
        // The cast drops any fraction of the damage. The rocket is removed without its own
        // explosion, even when a missing truck, player controller or health bar means that no
        // damage is dealt.
        if (truck && truck->GetPlayerController() && health) health->SetHealth(int32_t(damage));
        engine::Destroy(&gameObject());
        return;
    }
    for (std::string_view tag : kExplodeOn) {
        if (!hit.CompareTag(tag)) continue;
        ExplodeHere();
        engine::Destroy(&gameObject());
        return;
    }
    if (BulletController* shell = PlayerShell(hit)) {
        ExplodeHere();
        shell->DestroyBullet();  // destroyed without its own blast
        engine::Destroy(&gameObject());
    }
}

// [SECTION] Operations

ExplosiveController* AutoBulletController::GetExplosiveController() const {
    return _explosionController.Get();
}

engine::Rigidbody* AutoBulletController::GetRigidbody() const {
    return _rigidbody.Get();
}

engine::Routine AutoBulletController::Predict() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) co_return;
    const engine::Vector3 position = transform().Position();
    engine::RaycastHit hit;
    // The line covers the travel of one physics step: at a speed of 100 and a step of 0.02 s it is
    // 2 units long. Without it a fast interceptor could jump over a thin collider between two
    // steps.
    if (!engine::Physics::Linecast(
            position, position + body->Velocity() * engine::Time::fixedDeltaTime(), hit)) {
        co_return;
    }
    transform().SetPosition(hit.point);
    body->SetCollisionDetection(engine::CollisionDetectionMode::ContinuousSpeculative);
    body->SetIsKinematic(true);
    // Held as a Ref because the collider may be destroyed during the one-frame wait below, which
    // would leave a raw pointer dangling.
    const engine::Ref<engine::Collider> reached(hit.collider);
    co_await engine::NextFrame();
    const engine::Collider* collider = reached.Get();
    if (!collider) co_return;  // gone meanwhile: the interceptor flies on
    if (_origin.PassesThrough(collider->gameObject())) co_return;
    if (BulletController* shell = PlayerShell(collider->gameObject())) {
        // Here the shell's own explosive goes off, at the interceptor's position, whereas
        // OnTriggerEnter sets off the rocket's explosive and removes the shell without a blast.
        if (ExplosiveController* explosive = shell->GetExplosiveController())
            explosive->Explode(transform().Position());
    }
    // Reached for whatever the line hit, shell or not, so an interceptor that meets a wall this
    // way ends without an explosion.
    engine::Destroy(&gameObject());
}

void AutoBulletController::ExplodeHere() {
    if (ExplosiveController* explosive = _explosionController.Get())
        explosive->Explode(transform().Position());
}
