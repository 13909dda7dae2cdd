/*
 * Turns the first landing contact of a falling aircraft piece into a ground effect and an
 * explosion. Awake gathers the aircraft, the piece's own explosive and the scene's effect pool;
 * OnCollisionEnter filters the contacts and acts once.
 */
#include "enemies/aerial_child_controller.h"

#include "enemies/destructible_controller.h"
#include "enemies/effect_pool.h"
#include "enemies/explosive_controller.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

using namespace engine;

RIDGEFIRE_COMPONENT(AerialChildController);

namespace {

/// What a falling piece explodes on; a crowd of soldiers is not among them.
bool IsLandingTag(const Collider& other) {
    return other.CompareTag("Ground") || other.CompareTag("Hostage") ||
           other.CompareTag("WarVehicle") || other.CompareTag("DestructibleItem");
}

}  // namespace

void AerialChildController::Awake() {
    _groundExplosionPrefab = Resources::Load<Prefab>("Prefabs/ParticleSystem/GroundExplosion");
    _destructibleController = GetComponentInParent<DestructibleController>(true);
    _explosiveController = GetComponent<ExplosiveController>();
    _effectPool = &EffectPool::Of(gameObject().GetScene());
}

void AerialChildController::OnCollisionEnter(const Collision& collision) {
    if (_hasHitGround || !collision.collider || !IsLandingTag(*collision.collider)) return;
    const DestructibleController* aircraft = _destructibleController.Get();
    // Contacts while the aircraft still lives are ignored without using up the single explosion.
    if (!aircraft || !aircraft->IsDie()) return;
    // Set before the effects, so no later contact can explode the piece again.
    _hasHitGround = true;
    EffectPool* effects = _effectPool.Get();
    // The contact count guards the read of contact 0. Lacking a contact, pool or prefab costs only
    // the ground effect; the explosion below still happens, at the piece's own position.
    if (effects && _groundExplosionPrefab && collision.ContactCount() > 0) {
        effects->Spawn(_groundExplosionPrefab, collision.GetContact(0).point);
    }
    if (ExplosiveController* explosive = _explosiveController.Get()) {
        explosive->Explode(transform().Position());
    }
}
