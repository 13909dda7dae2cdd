/*
 * Turns an enemy gun toward its target and fires shells or homing rockets after a reaction delay.
 * Update aims and queues one attempt for each frame that finds the target in range; the
 * RunAttempts routine takes them out as they come due and hands them to Attempt, which drops those
 * inside the cool-down and picks Shoot or AutoShoot. OnEnable starts the routine with an empty
 * queue, and Start arms the gun, without which both firing methods return at once.
 */
#include "enemies/enemy_shoot_controller.h"

#include "core/data_state.h"
#include "enemies/auto_bullet_controller.h"
#include "enemies/direction.h"
#include "enemies/explosive_controller.h"
#include "enemies/shot_origin.h"
#include "platform/content/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "weapons/bullet_controller.h"
#include "weapons/canon_controller.h"

RIDGEFIRE_COMPONENT(EnemyShootController, RF_FIELD(target), RF_FIELD(fireRateShoot),
                    RF_FIELD(delayShoot), RF_FIELD(radius), RF_FIELD(delayRush),
                    RF_FIELD(isAutoShoot));

namespace {

using Assets::Scripts::Global::DataState;

/// A timed wait ends on the first frame whose game time is this close to its end or past it
/// (the routine scheduler's rule, which the attempts follow).
constexpr double kTimeTolerance = 1e-7;

}  // namespace

void EnemyShootController::Awake() {
    _canonController = GetComponentInChildren<CanonController>();
    _autoBulletPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/AutoBullet");
    _bulletControllerPrefab =
        engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/bullet-classic");
}

void EnemyShootController::OnEnable() {
    // Two live routines would drain the same queue, so a running one is kept together with its
    // pending attempts.
    if (_attemptsRunning) return;
    // A deactivation ended the routine and, with it, the attempts it held.
    _attempts.clear();
    _firstAttempt = 0;
    StartRoutine(RunAttempts());
}

void EnemyShootController::Start() {
    // OnEnable leaves this flag alone, so switching the gun back on does not itself rearm one that
    // StopShoot silenced.
    _canShoot = true;
}

void EnemyShootController::Update() {
    if (!DataState::IsPlaying()) return;
    const engine::GameObject* aimed = target.Get();
    if (!aimed) return;
    const engine::Vector3 targetPosition = aimed->transform().Position();
    if (engine::Vec3::Distance(transform().Position(), targetPosition) >= radius) return;
    transform().LookAt(targetPosition);
    // Range and game state are tested only here: an attempt already queued goes ahead even if the
    // target has since moved out of range.
    _attempts.push_back({engine::Time::timeAsDouble() + delayShoot, engine::Time::frameCount()});
}

// [SECTION] Firing

void EnemyShootController::Attempt() {
    const float now = engine::Time::time();
    // The comparison is strict: at a rate of 2 s, an attempt that passes at 10.5 blocks the others
    // up to and including 12.5. The starting value of -10 lets the first attempt pass at that rate
    // even at time 0.
    if (!(now - _periodShoot > fireRateShoot)) return;
    if (isAutoShoot) {
        AutoShoot();
    } else {
        Shoot();
    }
    _periodShoot = now;
}

engine::Routine EnemyShootController::RunAttempts() {
    // Cleared when the routine ends (deactivation, destruction), so OnEnable starts a new one.
    struct Running {
        // Held as a Ref because the routine can end through the gun's destruction, when there may
        // be no owner left to write to.
        engine::Ref<EnemyShootController> gun;
        explicit Running(EnemyShootController& owner) : gun(owner) {
            owner._attemptsRunning = true;
        }
        ~Running() {
            if (EnemyShootController* owner = gun.Get()) owner->_attemptsRunning = false;
        }
    } running(*this);
    for (;;) {
        co_await engine::NextFrame();
        const double now = engine::Time::timeAsDouble();
        const uint64_t frame = engine::Time::frameCount();
        while (_firstAttempt < _attempts.size()) {
            const PendingAttempt& next = _attempts[_firstAttempt];
            // Entries stand in queueing order, so with an unchanged delayShoot the first one not
            // yet due ends the search. The frame test holds an attempt back to a later frame even
            // when delayShoot is 0.
            if (next.frame >= frame || now + kTimeTolerance < next.dueTime) break;
            ++_firstAttempt;
            Attempt();
        }
        if (_firstAttempt == _attempts.size()) {
            _attempts.clear();  // keeps its capacity: no allocation once warmed up
            _firstAttempt = 0;
        }
    }
}

void EnemyShootController::Shoot() {
    if (!_canShoot || !_bulletControllerPrefab) return;
    CanonController* canon = _canonController.Get();
    const engine::Transform* muzzle = canon ? canon->shotPoint.Get() : nullptr;
    const engine::GameObject* aimed = target.Get();
    if (!muzzle || !aimed) return;
    engine::GameObject& shell = engine::Instantiate(*_bulletControllerPrefab, muzzle->Position(),
                                                    engine::Quat::LookRotation(muzzle->Up()));
    if (BulletController* bullet = shell.GetComponent<BulletController>()) {
        bullet->Origin().Set(ShotOrigin::ShooterOf(*this));
        // The shell is aimed along a straight line with no allowance for drop, so gravity has to
        // be off.
        if (engine::Rigidbody* body = bullet->GetRigidbody()) body->SetUseGravity(false);
        bullet->isGravityFixed = true;
        bullet->speed = STRAIGHT_SHELL_SPEED;
        bullet->SetDirection(DirectionOrZero(AimPointOf(*aimed) - transform().Position()));
    }
    canon->OnShoot();
}

void EnemyShootController::AutoShoot() {
    if (!_canShoot || !_autoBulletPrefab) return;
    CanonController* canon = _canonController.Get();
    const engine::Transform* muzzle = canon ? canon->shotPoint.Get() : nullptr;
    if (!muzzle) return;
    engine::GameObject& fired = engine::Instantiate(*_autoBulletPrefab, muzzle->Position(),
                                                    engine::Quat::LookRotation(muzzle->Up()));
    AutoBulletController* rocket = fired.GetComponent<AutoBulletController>();
    if (rocket) rocket->Origin().Set(ShotOrigin::ShooterOf(*this));
    const engine::GameObject* aimed = target.Get();
    // Decided at launch from the target's tag, so the effect stays off wherever this rocket goes
    // off.
    if (rocket && aimed && aimed->CompareTag("Player")) {
        if (ExplosiveController* explosive = rocket->GetExplosiveController())
            explosive->SetDisplayParticle(false);
    }
    canon->OnShoot();
    // The rocket flies straight along its nose until it starts homing.
    DelayTask(delayRush, [this, homing = engine::Ref<AutoBulletController>(rocket)] {
        // The target is read when the delay ends, so a change made meanwhile counts, and a rocket
        // already gone is skipped. At the default 40 units per second and 0.25 s, it has flown 10
        // units by then.
        if (AutoBulletController* flying = homing.Get()) flying->SetTarget(target.Get());
    });
}

void EnemyShootController::DelayTask(float duration, std::function<void()> onEnd) {
    StartRoutine(RunDelayTask(duration, std::move(onEnd)));
}

// `onEnd` is taken by value so that the coroutine keeps its own copy across the wait, after
// DelayTask has returned.
engine::Routine EnemyShootController::RunDelayTask(float duration, std::function<void()> onEnd) {
    co_await engine::Wait(duration);
    if (onEnd) onEnd();
}
