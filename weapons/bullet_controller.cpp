/*
 * Flies one shell and ends it through Impact, which explodes it and then removes it. Two routes
 * lead there: FixedUpdate finds the shell under the terrain, or OnTriggerEnter meets a collider
 * with an impact tag. The flag _canMove, set by SetDirection, chooses the flight: Update then
 * moves the transform itself, while otherwise the physics body moves the shell and Update only
 * turns it.
 */
#include "weapons/bullet_controller.h"

#include <string_view>

#include "core/data_level.h"
#include "core/game_manager.h"
#include "enemies/explosive_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "weapons/terrain_contact.h"

RIDGEFIRE_COMPONENT(BulletController, RF_FIELD(bulletType), RF_FIELD(speed), RF_FIELD(damage),
                    RF_FIELD(isGravityFixed), RF_FIELD(isFromPlayer));

namespace {

// What a shell explodes on; other shells, the player's truck and untagged colliders pass.
bool IsImpactTag(std::string_view tag) {
    return tag == "DestructibleItem" || tag == "Ground" || tag == "Hostage" ||
           tag == "WarVehicle" || tag == "CrowdSoldiers";
}

}  // namespace

void BulletController::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    _explosionController = GetComponent<ExplosiveController>();
    _colliders.clear();
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        _colliders.emplace_back(collider);
    }
    _gameManager = gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
    engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    // A terrain whose tag shells pass through is dropped, so the under-ground test agrees with the
    // trigger.
    _groundTerrain = terrain && IsImpactTag(terrain->gameObject().Tag()) ? terrain : nullptr;
}

void BulletController::FixedUpdate() {
    // A step long enough to carry the trigger from above the ground to under
    // it never touches the surface; the shell has landed all the same.
    if (const engine::Terrain* terrain = _groundTerrain.Get()) {
        const engine::Vector3 position = transform().Position();
        if (IsUnderTerrain(*terrain, position)) {
            Impact({position.x, terrain->SampleHeight(position), position.z});
            // The shell lives on until the end of the frame, so leave before pushing it further.
            return;
        }
    }
    // Tested after the terrain, so shells with fixed gravity still burst on the ground.
    if (isGravityFixed) return;
    Assets::Scripts::Global::GameManager* gameManager = _gameManager.Get();
    if (gameManager && gameManager->GetDataLevel().isBonusLevel) return;
    engine::Rigidbody* body = _rigidbody.Get();
    // A factor of 4 adds 3 g here, and a factor of 1 adds nothing.
    if (!body) return;
    // With the world's own gravity the shell falls at speed × g in all.
    body->AddForce(engine::Physics::Gravity() * body->Mass() * (speed - 1.0f),
                   engine::ForceMode::Force);
}

void BulletController::Update() {
    engine::Transform& shell = transform();
    if (_canMove) {
        shell.SetPosition(shell.Position() + _direction * engine::Time::deltaTime() * speed);
        shell.SetRotation(engine::Quat::LookRotation(_direction));
        return;
    }
    if (const engine::Rigidbody* body = _rigidbody.Get()) {
        shell.SetRotation(engine::Quat::LookRotation(body->Velocity()));
    }
}

void BulletController::OnTriggerEnter(engine::Collider& other) {
    if (!IsImpactTag(other.gameObject().Tag()) || _origin.PassesThrough(other.gameObject()))
        return;
    // A straight shell jumps a whole frame's flight at a time and may already be deep inside the
    // collider, so its burst point is traced back.
    Impact(_canMove ? TouchPoint(other) : transform().Position());
}

// Halves the stretch of flight behind the shell: `touching` is a distance back at which the sphere
// still overlaps, `clear` one at which it does not, and the first contact lies between them.
engine::Vector3 BulletController::TouchPoint(const engine::Collider& collider) const {
    const engine::Vector3 at = transform().Position();
    const auto* sphere = GetComponent<engine::SphereCollider>();
    if (!sphere) return at;
    // Only the x scale is read, so the shell has to be scaled evenly on all axes.
    const float radius = sphere->Radius() * transform().LossyScale().x;
    auto touches = [&](float back) {
        const engine::Vector3 p = at - _direction * back;
        return engine::Vec3::Distance(collider.ClosestPoint(p), p) < radius;
    };
    // The trigger reports at the first physics step the sphere overlaps: it
    // touched within this frame's flight and one step more.
    float touching = 0.0f;
    // At speed 100 with a 0.016 s frame and a 0.02 s step this looks back 3.6 units; ten halvings
    // narrow that to about 0.004.
    float clear = speed * (engine::Time::unscaledDeltaTime() + engine::Time::fixedDeltaTime());
    if (touches(clear)) return at;  // it started inside: burst where it is
    for (int i = 0; i < kTouchHalvings; ++i) {
        const float middle = (touching + clear) * 0.5f;
        (touches(middle) ? touching : clear) = middle;
    }
    return at - _direction * touching;
}

void BulletController::Impact(const engine::Vector3& position) {
    if (ExplosiveController* explosive = _explosionController.Get()) explosive->Explode(position);
    DestroyBullet();
}

// Give a unit vector: Update and TouchPoint multiply it by distances as it is, so a longer one
// would also make the shell faster.
void BulletController::SetDirection(const engine::Vector3& direction) {
    _direction = direction;
    _canMove = true;
}

void BulletController::EnableColliders() {
    SetCollidersEnabled(true);
}

void BulletController::DisableColldiers() {
    SetCollidersEnabled(false);
}

void BulletController::SetCollidersEnabled(bool enabled) {
    for (const engine::Ref<engine::Collider>& collider : _colliders) {
        // A collider destroyed since Awake gives null here and is skipped.
        if (engine::Collider* live = collider.Get()) live->SetEnabled(enabled);
    }
}

void BulletController::DestroyBullet() {
    engine::Destroy(&gameObject());
}

engine::Rigidbody* BulletController::GetRigidbody() const {
    return _rigidbody.Get();
}

ExplosiveController* BulletController::GetExplosiveController() const {
    return _explosionController.Get();
}
