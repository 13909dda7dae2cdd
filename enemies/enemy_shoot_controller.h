#pragma once
// EnemyShootController: an enemy gun. While the game is played and its target
// is in range it turns toward the target and, `delayShoot` seconds after each
// such frame, makes an attempt to fire that succeeds at most once per
// `fireRateShoot` seconds: a straight shell, or a homing rocket when
// `isAutoShoot`. The destructible that carries the gun silences it on death
// (its attempts still restart the cool-down).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"
#include "platform/routine.h"

class CanonController;

class EnemyShootController : public engine::Component {
public:
    /// What the gun shoots at (the player's truck); required.
    engine::Ref<engine::GameObject> target;
    /// Least time between two shots, seconds.
    float fireRateShoot = 2.0f;
    /// Time from seeing the target in range to the attempt, seconds.
    float delayShoot = 0.5f;
    /// Range: the gun acts only while the target is strictly nearer than this.
    float radius = 150.0f;
    /// Seconds a homing rocket flies straight before it homes.
    float delayRush = 0.25f;
    /// True: homing rockets; false: straight shells.
    bool isAutoShoot = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // [SECTION] Firing
    /// A straight shell from the muzzle toward the target (only while armed).
    void Shoot();
    /// A homing rocket from the muzzle (only while armed).
    void AutoShoot();
    /// Silences the gun for good.
    void StopShoot() { _canShoot = false; }
    bool CanShoot() const { return _canShoot; }
    /// A routine of this gun: waits `duration` seconds of game time, then calls `onEnd`.
    void DelayTask(float duration, std::function<void()> onEnd);

    /// Speed of the straight shells, units per second.
    static constexpr float STRAIGHT_SHELL_SPEED = 100.0f;

private:
    /// An attempt scheduled in frame `frame`, due at game time `dueTime`.
    struct PendingAttempt {
        double dueTime;
        uint64_t frame;
    };
    void Attempt();
    /// Runs the attempts that have come due, every frame in the routine phase:
    /// one routine per gun in place of one per in-range frame, with the same timing.
    engine::Routine RunAttempts();
    engine::Routine RunDelayTask(float duration, std::function<void()> onEnd);

    engine::Ref<CanonController> _canonController;
    float _periodShoot = -10.0f;  // game time of the last attempt that passed the cool-down
    bool _canShoot = false;
    engine::PrefabPtr _autoBulletPrefab;
    engine::PrefabPtr _bulletControllerPrefab;
    std::vector<PendingAttempt> _attempts;  // pending, oldest first from _firstAttempt
    size_t _firstAttempt = 0;
    bool _attemptsRunning = false;  // the routine of RunAttempts is alive
};
