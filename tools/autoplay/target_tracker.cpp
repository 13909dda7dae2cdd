/*
 * Keeps two lists, targets to shoot at and things to spare, and refreshes what is known of them as
 * the level runs. Refresh adds entries, Update then renews their positions and velocities, and
 * Predict and NearestProtected answer from those stored values. Shots form a second path: NoteShot
 * records a target's health and a time to wait until, and NoteResults compares health once that
 * time has passed. Times passed in must come from the same clock, since they are subtracted and
 * compared.
 */
#include "tools/autoplay/target_tracker.h"

#include <algorithm>
#include <limits>

#include "enemies/air_defense_controller.h"
#include "enemies/ally_reference.h"
#include "enemies/destructible_controller.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace autoplay {

using engine::Vector3;

namespace {

/// A body's centre of mass (what a blast's damage radius is measured to), or a
/// point a little above an object without one.
Vector3 BodyPoint(const engine::Rigidbody* body, const engine::GameObject& object) {
    if (body) return body->WorldCenterOfMass();
    return object.transform().Position() + Vector3(0.0f, 1.0f, 0.0f);
}

}  // namespace

bool TrackedTarget::IsAlive() const {
    const TargetToKill* target = marker.Get();
    const DestructibleController* health = destructible.Get();
    // A target whose marker is gone or disabled counts as dead, whatever its health says.
    return target && target->IsActiveAndEnabled() && health && !health->IsDie();
}

const engine::GameObject* TrackedTarget::Object() const { return marker ? &marker->gameObject() : nullptr; }

int TrackedTarget::StepIndex() const { return marker ? marker->stepIndex : 0; }

float TrackedTarget::Health() const {
    // Without a health bar the value is just 1 or 0, so a hit that doesn't kill such a target
    // looks like no damage.
    if (const HealthBarEnemyController* bar = healthBar.Get()) return bar->GetCurrentHealth();
    return IsAlive() ? 1.0f : 0.0f;
}

void TrackedTarget::NoteShot(double time, double flightSeconds) {
    ++shots;
    healthWhenFired = Health();
    // A shell fired at 10.0 with a flight of 2.0 keeps the target busy until 12.6. Another shot
    // before then replaces both this time and the recorded health, so the two are judged as one.
    busyUntil = time + flightSeconds + TargetTracker::kLandingGrace;
}

bool ProtectedThing::IsAlive() const {
    if (const HostageController* group = hostages.Get()) return !group->IsDie() && group->IsActiveAndEnabled();
    if (const DestructibleController* jeep = ally.Get()) return !jeep->IsDie() && jeep->IsActiveAndEnabled();
    return false;
}

void TargetTracker::Refresh(engine::Scene& scene) {
    auto followed = [](const auto& list, const engine::GameObject& object) {
        // Objects are matched by address, not by name, so two targets with the same name are both
        // followed.
        return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.Object() == &object; });
    };
    for (TargetToKill* marker : scene.FindObjectsOfType<TargetToKill>()) {
        engine::GameObject& object = marker->gameObject();
        if (followed(_targets, object)) continue;
        TrackedTarget target;
        target.marker = marker;
        target.destructible = object.GetComponent<DestructibleController>();
        target.healthBar = object.GetComponent<HealthBarEnemyController>();
        target.body = object.GetComponent<engine::Rigidbody>();
        target.name = object.Name();
        target.airDefence = object.GetComponentInChildren<AirDefenseController>() != nullptr;
        // Guns and turrets are looked for in the children too, as they may sit on a part of the
        // target.
        target.firesBack = target.airDefence || object.GetComponentInChildren<EnemyShootController>() != nullptr;
        target.position = BodyPoint(target.body.Get(), object);
        _targets.push_back(std::move(target));
    }
    auto addProtected = [&](engine::GameObject& object, HostageController* hostages, DestructibleController* ally) {
        if (followed(_protected, object)) return;
        ProtectedThing thing;
        thing.object = &object;
        thing.body = object.GetComponent<engine::Rigidbody>();
        thing.hostages = hostages;
        thing.ally = ally;
        thing.position = BodyPoint(thing.body.Get(), object);
        _protected.push_back(std::move(thing));
    };
    for (HostageController* group : scene.FindObjectsOfType<HostageController>()) {
        addProtected(group->gameObject(), group, nullptr);
    }
    for (AllyReference* ally : scene.FindObjectsOfType<AllyReference>()) {
        // An ally without a DestructibleController is still listed, but its IsAlive is false, so
        // NearestProtected passes over it.
        addProtected(ally->gameObject(), nullptr, ally->gameObject().GetComponent<DestructibleController>());
    }
}

void TargetTracker::Update(double time) {
    for (TrackedTarget& target : _targets) {
        // Once the marker is gone the last position stays, and the next velocity sample comes out
        // as zero.
        if (const TargetToKill* marker = target.marker.Get()) {
            target.position = BodyPoint(target.body.Get(), marker->gameObject());
        }
    }
    for (ProtectedThing& thing : _protected) {
        if (const engine::GameObject* object = thing.object.Get()) thing.position = BodyPoint(thing.body.Get(), *object);
    }
    // Samples are paired with targets by index, so a changed target count starts a new window.
    // Velocities keep their old values until that window ends.
    if (_sampleTime < 0.0 || _sampledAt.size() != _targets.size()) {
        _sampledAt.clear();
        for (const TrackedTarget& target : _targets) _sampledAt.push_back(target.position);
        _sampleTime = time;
        return;
    }
    const double elapsed = time - _sampleTime;
    // The old sample is kept until the window is full, which evens out jitter between frames. A
    // target that moved 0.5 units in 0.125 seconds gets a speed of 4.
    if (elapsed < kVelocityWindow) return;
    for (size_t i = 0; i < _targets.size(); ++i) {
        _targets[i].velocity = (_targets[i].position - _sampledAt[i]) / float(elapsed);
        _sampledAt[i] = _targets[i].position;
    }
    _sampleTime = time;
}

void TargetTracker::NoteResults(double time) {
    for (TrackedTarget& target : _targets) {
        // Zero means no shot is waiting to be judged; clearing it below makes each result count
        // once.
        if (target.busyUntil <= 0.0 || time < target.busyUntil) continue;
        target.busyUntil = 0.0;
        if (!target.IsAlive()) continue;
        // Any drop in health resets the run of misses, even if another cause did the damage.
        target.shotsWithoutDamage = target.Health() < target.healthWhenFired ? 0 : target.shotsWithoutDamage + 1;
    }
}

Vector3 TargetTracker::Predict(const TrackedTarget& target, float seconds) {
    return target.position + target.velocity * seconds;
}

bool TargetTracker::NearestProtected(const Vector3& point, float& distance, std::string* what) const {
    bool found = false;
    // With nothing alive to protect, the distance stays at the largest float and `what` is left
    // untouched.
    distance = std::numeric_limits<float>::max();
    for (const ProtectedThing& thing : _protected) {
        if (!thing.IsAlive()) continue;
        const float d = glm::distance(point, thing.position);
        if (d < distance) {
            distance = d;
            found = true;
            if (what) *what = thing.object ? thing.object->Name() : "";
        }
    }
    return found;
}

}  // namespace autoplay
