/*
 * Runs sphere queries over recycled collider lists and turns their results into explosion pushes.
 * A query's constructor takes a list off a static free list and its destructor puts it back, so a
 * query opened while another is alive works on a different list.
 */
#include "enemies/blast_push.h"

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

/// Lists not in use; a query takes one and gives it back.
std::vector<std::unique_ptr<std::vector<engine::Collider*>>>& FreeLists() {
    static std::vector<std::unique_ptr<std::vector<engine::Collider*>>> lists;
    return lists;
}

}  // namespace

BlastQuery::BlastQuery(const engine::Vector3& centre, float radius) {
    auto& free = FreeLists();
    if (free.empty()) free.push_back(std::make_unique<std::vector<engine::Collider*>>());
    // Ownership passes to the query here; the emptied pointer left at the back is dropped by the
    // pop.
    _colliders = free.back().release();
    free.pop_back();
    engine::Physics::OverlapSphereNonAlloc(centre, radius, *_colliders);
}

BlastQuery::~BlastQuery() {
    FreeLists().emplace_back(_colliders);
}

void PushBodiesAround(const engine::Vector3& queryCentre, float radius, float force,
                      const engine::Vector3& forceCentre, float upwardsModifier) {
    const BlastQuery query(queryCentre, radius);
    for (engine::Collider* collider : query.Colliders()) {
        if (engine::Rigidbody* body = collider->AttachedRigidbody()) {
            body->AddExplosionForce(force, forceCentre, radius, upwardsModifier,
                                    engine::ForceMode::Force);
        }
    }
}

void PushFromGroundBelow(const engine::Vector3& centre, float radius, float force,
                         float upwardsModifier) {
    // A centre at (5, 12, 3) pushes from (5, 0, 3), while the query still searches around height
    // 12.
    PushBodiesAround(centre, radius, force, {centre.x, 0.0f, centre.z}, upwardsModifier);
}
