/*
 * Carries out a blast: it searches a sphere, frees and pushes broken pieces, harms the targets
 * close enough and shows a scaled effect. Awake finds out whether the object is a shell, a rocket
 * or neither, which later settles the effect, the damage and who is spared. Explode walks the
 * colliders found, passing loose pieces to PushFragment and whatever IsSpared does not exempt to
 * HitTarget. PushFragment can call Explode on another explosive, so blasts nest, and the
 * `_hasExplode` flag, set on entry, is what ends the recursion.
 */
#include "enemies/explosive_controller.h"

#include <algorithm>

#include "enemies/auto_bullet_controller.h"
#include "enemies/blast_push.h"
#include "enemies/crowd_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/effect_pool.h"
#include "enemies/helicoptere_controller.h"
#include "enemies/hostage_controller.h"
#include "fracture/fragment_item.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "weapons/bullet_controller.h"
#include "weapons/charateristics_controller.h"

RIDGEFIRE_COMPONENT(ExplosiveController, RF_FIELD(radius), RF_FIELD(radiusEnemy), RF_FIELD(model),
                    RF_FIELD(modelBroken));

namespace {

/// The blast effect of a shell kind. Salvo shells have no entry of their own
/// and use the classic blast.
const char* EffectName(BulletType type) {
    switch (type) {
        case BulletType::BIG:
            return "BulletBigExplosion";
        case BulletType::FAST:
            return "BulletFastExplosion";
        default:
            return "BulletExplosion";
    }
}

}  // namespace

void ExplosiveController::Awake() {
    _bulletController = GetComponent<BulletController>();
    _autoBulletController = GetComponent<AutoBulletController>();
    const BulletController* shell = _bulletController.Get();
    // Rockets and scenery have no BulletController and take the classic blast.
    const std::string effect = shell ? EffectName(shell->bulletType) : "BulletExplosion";
    _bulletExplosionPrefab =
        engine::Resources::Load<engine::Prefab>("Prefabs/ParticleSystem/" + effect);
    _charateristicsController =
        gameObject().GetScene().FindObjectOfType<CharateristicsController>();
    _effectPool = &EffectPool::Of(gameObject().GetScene());
}

float ExplosiveController::GetDamage() const {
    // The first source present wins, whatever its value; the upgrade's damage is reached only by
    // explosives that are neither rocket nor shell, such as scenery.
    if (const AutoBulletController* rocket = _autoBulletController.Get()) return rocket->damage;
    if (const BulletController* shell = _bulletController.Get()) return shell->damage;
    if (const CharateristicsController* upgrades = _charateristicsController.Get())
        return upgrades->damage;
    return 0.0f;
}

void ExplosiveController::Explode(const engine::Vector3& position) {
    if (_hasExplode) return;
    _hasExplode = true;  // before the query: a chain that comes back here ends
    const BlastQuery query(position, radius);
    // The push starts below the blast so that pieces are thrown upward: a blast at height 12
    // pushes from 7, one at height 3 from 0 rather than -2.
    const engine::Vector3 forceCentre{position.x, std::max(position.y - FORCE_CENTRE_DROP, 0.0f),
                                      position.z};
    for (engine::Collider* collider : query.Colliders()) {
        engine::Rigidbody* body = collider->AttachedRigidbody();
        const bool isHelicopter =
            collider->gameObject().GetComponent<HelicoptereController>() != nullptr;
        if (!body) continue;
        const engine::Vector3 centreOfMass = body->WorldCenterOfMass();
        if (body->gameObject().CompareTag("DestructibleItem"))
            PushFragment(*collider, *body, position, forceCentre);
        // Tested after the fragment push, so loose pieces fly whoever fired; only the harm done by
        // HitTarget is withheld.
        if (IsSpared(body->gameObject())) continue;
        HitTarget(*collider, *body, engine::Vec3::Distance(position, centreOfMass) <= radiusEnemy,
                  isHelicopter);
    }
    // The prop is gone once its own blast has passed over it (the loop above
    // frees and pushes its body like any other piece); its wreck stays.
    if (engine::GameObject* intact = model.Get()) intact->SetActive(false);
    if (engine::GameObject* wreck = modelBroken.Get()) wreck->SetActive(true);
    if (_displayParticle && _bulletExplosionPrefab) {
        if (EffectPool* pool = _effectPool.Get()) {
            // Replaces the prefab's own scale that Spawn gives the copy; a radius of 10 gives
            // 1.25.
            const float scale = radius * EFFECT_SCALE_PER_RADIUS;
            pool->Spawn(_bulletExplosionPrefab, position)
                .transform()
                .SetLocalScale({scale, scale, scale});
        }
    }
}

bool ExplosiveController::IsSpared(const engine::GameObject& victim) const {
    if (const AutoBulletController* rocket = _autoBulletController.Get())
        return rocket->Origin().Spares(victim);
    if (const BulletController* shell = _bulletController.Get()) return shell->Origin().Spares(victim);
    // Scenery records no shooter, so its blast spares nobody, even when an enemy's shell set it
    // off.
    return false;
}

void ExplosiveController::PushFragment(engine::Collider& collider, engine::Rigidbody& body,
                                       const engine::Vector3& point,
                                       const engine::Vector3& forceCentre) {
    if (FragmentItem* fragment = body.gameObject().GetComponent<FragmentItem>())
        fragment->Unfreeze(false);
    // The body must be released before the push below: a kinematic body does not respond to
    // forces, and frozen axes would hold it in place.
    body.SetConstraints(engine::RigidbodyConstraints::None);
    body.SetUseGravity(true);
    body.SetIsKinematic(false);
    const float distance = engine::Vec3::Distance(body.WorldCenterOfMass(), point);
    // Falls off linearly from the blast point, not from the lowered push centre: with radius 10, a
    // piece 4 away gets 1500 × 0.6 = 900. The clamp gives 0 to a piece whose collider touches the
    // sphere while its centre of mass lies outside.
    const float force = FORCE * engine::Mathf::Clamp01(1.0f - distance / radius);
    body.AddExplosionForce(force, forceCentre, radius, UPWARD_MODIFIER, engine::ForceMode::Force);
    ExplosiveController* chained =
        collider.gameObject().GetComponentInParent<ExplosiveController>();
    // The chained blast is centred on the piece that was reached, not on its prop's origin. Pieces
    // of the prop now exploding find their own controller here, already marked, and are passed
    // over.
    if (chained && !chained->HasExplode()) chained->Explode(body.WorldCenterOfMass());
}

void ExplosiveController::HitTarget(engine::Collider& collider, const engine::Rigidbody& body,
                                    bool inDamageRadius, bool isHelicopter) {
    // Victims are told apart by the tag of the object that carries the body.
    const engine::GameObject& victim = body.gameObject();
    // The tag is read from the body's object but the script from the collider's, so a child
    // collider without the script causes no harm by itself.
    engine::GameObject& hit = collider.gameObject();
    // With the default radii of 10 and 5, a vehicle whose centre of mass is 7 away is unharmed,
    // while a helicopter at that distance is hit, since touching the blast sphere is enough for
    // it.
    if (victim.CompareTag("WarVehicle") && (inDamageRadius || isHelicopter)) {
        if (DestructibleController* target = hit.GetComponent<DestructibleController>())
            target->TakeDamage(GetDamage());
    }
    // Crowds, like the hostages below, die outright whatever GetDamage returns.
    if (victim.CompareTag("CrowdSoldiers") && inDamageRadius) {
        if (CrowdController* crowd = hit.GetComponent<CrowdController>()) crowd->Die();
    }
    if (victim.CompareTag("Hostage") && inDamageRadius) {
        if (HostageController* hostages = hit.GetComponent<HostageController>()) hostages->Die();
    }
}
