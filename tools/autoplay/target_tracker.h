#pragma once
// TargetTracker: what the autoplay knows of a level scene's targets and of
// what it must not hit. It lists the target markers and the hostages and
// allies once per scene, then follows each from frame to frame: where its body
// is (the centre of mass a blast is measured from), how fast it moves (to lead
// a moving target), whether it is still alive, and how the autoplay's shots at
// it went. Reading only: nothing in the scene is touched.

#include <string>
#include <vector>

#include "enemies/destructible_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/ref.h"

namespace engine {
class Scene;
}  // namespace engine

namespace autoplay {

struct TrackedTarget {
    engine::Ref<TargetToKill> marker;
    engine::Ref<DestructibleController> destructible;
    engine::Ref<HealthBarEnemyController> healthBar;  // may be empty
    engine::Ref<engine::Rigidbody> body;              // may be empty
    std::string name;
    bool firesBack = false;     // carries an enemy gun or an air-defence turret
    bool airDefence = false;
    engine::Vector3 position{0.0f};
    engine::Vector3 velocity{0.0f};
    // The autoplay's own bookkeeping.
    int shots = 0;                // shells fired at it
    int shotsWithoutDamage = 0;   // in a row
    float healthWhenFired = 0.0f;
    double busyUntil = 0.0;       // game time until which a shell is still on its way to it
    bool seenDead = false;        // its death was reported

    bool IsAlive() const;
    const engine::GameObject* Object() const;
    int StepIndex() const;
    float Health() const;
    /// A shell was fired at it, landing in about `flightSeconds`.
    void NoteShot(double time, double flightSeconds);
};

/// Something a blast must not reach: a group of hostages or an ally.
struct ProtectedThing {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Rigidbody> body;  // may be empty
    engine::Ref<HostageController> hostages;
    engine::Ref<DestructibleController> ally;
    engine::Vector3 position{0.0f};
    bool IsAlive() const;
    const engine::GameObject* Object() const { return object.Get(); }
};

class TargetTracker {
public:
    /// Takes in the scene's active targets, hostages and allies not yet
    /// followed (objects may come and go during a level); what is followed
    /// keeps its bookkeeping.
    void Refresh(engine::Scene& scene);
    /// Samples positions; speeds are measured over at least kVelocityWindow seconds.
    void Update(double time);

    std::vector<TrackedTarget>& Targets() { return _targets; }
    const std::vector<ProtectedThing>& Protected() const { return _protected; }
    /// Reads how the shells that should have landed by `time` did: a target
    /// whose health did not drop counts one more shot without damage.
    void NoteResults(double time);
    /// Where `target` will be `seconds` from now, at its current speed.
    static engine::Vector3 Predict(const TrackedTarget& target, float seconds);
    /// The nearest protected thing to `point` that is alive, and its distance; false when none.
    bool NearestProtected(const engine::Vector3& point, float& distance, std::string* what = nullptr) const;

    static constexpr double kVelocityWindow = 0.1;
    /// After a shell should have landed, this long before its result is read.
    static constexpr double kLandingGrace = 0.6;

private:
    std::vector<TrackedTarget> _targets;
    std::vector<ProtectedThing> _protected;
    std::vector<engine::Vector3> _sampledAt;
    double _sampleTime = -1.0;
};

}  // namespace autoplay
