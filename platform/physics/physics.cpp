/*
 * Answers ball overlaps, line casts and box sweeps against the current physics world, and forwards
 * the global physics settings. A query takes the current WorldState, calls PrepareQuery so that
 * Bullet's boxes are up to date, and resolves its layer and trigger options into a QueryFilter.
 * Overlaps gather broadphase candidates and test them against the exact ColliderGeometry, while
 * rays and sweeps run through Bullet with callbacks that map its results back to colliders.
 * Without a world, queries find nothing, setters do nothing and getters return defaults.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

using physics_detail::ColliderState;
using physics_detail::ObjectKind;
using physics_detail::WorldState;

// Rays and sweeps with no end go this far.
constexpr float kFarthest = 100000.0f;

/// Which colliders a query may return.
struct QueryFilter {
    uint32_t layerMask;
    bool hitTriggers;

    // The trigger test comes first, and a mask of all layers skips the layer lookup. A collider on
    // layer 8 has the bit 256, so a mask of 257 accepts it and a mask of 1 does not.
    bool Accepts(const ColliderState& collider) const {
        if (!hitTriggers && collider.IsTrigger()) return false;
        return layerMask == Physics::kAllLayers ||
               (layerMask & Layers::MaskOf(collider.collider.gameObject().Layer()));
    }
};

// The world's setting is read once here, so one query treats all its candidates alike. Any option
// other than UseGlobal and Collide leaves triggers out.
QueryFilter MakeFilter(const WorldState& world, uint32_t layerMask, QueryTriggerInteraction triggers) {
    const bool hit = triggers == QueryTriggerInteraction::UseGlobal ? world.queriesHitTriggers
                                                                    : triggers == QueryTriggerInteraction::Collide;
    return {layerMask, hit};
}

/// Bodies without a solid shape are in the broadphase with no group; queries skip them.
bool HasGroup(const btBroadphaseProxy* proxy) { return proxy->m_collisionFilterGroup != 0; }

/// The collider behind a ray or sweep result (for a compound body, its child).
ColliderState* ColliderOfResult(const WorldState& world, const btCollisionObject& object,
                                 const btCollisionWorld::LocalShapeInfo* shape) {
    // For a compound shape Bullet puts the child's index in m_triangleIndex. For other shapes,
    // such as terrain, that field can be a real triangle number, so it is used for bodies only; -1
    // stands for no child.
    const bool compoundBody = ObjectKind(object.getUserIndex()) == ObjectKind::Body;
    return world.ColliderOf(object, compoundBody && shape ? shape->m_triangleIndex : -1);
}

// Works in two passes: the broadphase walk only collects objects through `process`, then TestAll
// runs the exact tests. Both vectors belong to the caller and must outlive the callback; the
// constructor empties the candidates but leaves `results` alone.
struct SphereCallback : btBroadphaseAabbCallback {
    SphereCallback(const btVector3& center, float radius, QueryFilter filter, std::vector<Collider*>& results,
                   std::vector<const btCollisionObject*>& candidates)
        : center(center), radius(radius), filter(filter), results(results), candidates(candidates) {
        candidates.clear();
    }

    bool process(const btBroadphaseProxy* proxy) override {
        candidates.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    /// The candidates are scattered in memory: fetch each one's object, then its
    /// record, then its collider's record, a few candidates ahead of testing it.
    void TestAll() {
        // The distances are staggered because each fetch reads what an earlier one brought in.
        // Candidate 12 is requested at i = 0, its user pointer is read at i = 6, its record at i =
        // 9, and it is tested at i = 12. Prefetches are only hints, so the distances affect speed
        // and not results.
        const size_t n = candidates.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 12 < n) {
                // The pose and the user data lie at either end of a Bullet object.
                const char* object = reinterpret_cast<const char*>(candidates[i + 12]);
                for (size_t line = 0; line < sizeof(btCollisionObject); line += 64) __builtin_prefetch(object + line);
            }
            if (i + 6 < n) __builtin_prefetch(candidates[i + 6]->getUserPointer());
            if (i + 3 < n) PrefetchShape(*candidates[i + 3]);
            TestObject(*candidates[i]);
        }
    }

    // The user pointer is a BodyState only for objects of kind Body; for others it is the
    // collider's own record, which TestAll has already requested.
    static void PrefetchShape(const btCollisionObject& object) {
        if (ObjectKind(object.getUserIndex()) != ObjectKind::Body) return;
        const auto& body = *static_cast<const physics_detail::BodyState*>(object.getUserPointer());
        if (body.soleShape) __builtin_prefetch(body.soleShape);
    }

    // The user index must be checked before the user pointer is cast, as it tells which record the
    // pointer leads to. A standalone collider's object is posed in the shape's frame, so the
    // inverse transform alone brings the centre there.
    void TestObject(const btCollisionObject& object) {
        const btTransform& pose = object.getWorldTransform();
        if (ObjectKind(object.getUserIndex()) != ObjectKind::Body) {
            Test(*static_cast<const ColliderState*>(object.getUserPointer()), pose.invXform(center));
            return;
        }
        const auto& body = *static_cast<const physics_detail::BodyState*>(object.getUserPointer());
        // A body with a single shape carries that shape's pose directly, without a bodyLocal step.
        // One without a sole shape has nothing to test; this also drops the bodies without a
        // group, which `process` does not sort out.
        if (!body.compound) {
            if (body.soleShape) Test(*body.soleShape, pose.invXform(center));
            return;
        }
        // Each child is placed by the body's pose and then its own. For an unrotated body at x =
        // 10 with a child at x = 2, a ball at x = 13 has its centre at x = 1 in the child's frame.
        for (const ColliderState* collider : body.shapes) {
            Test(*collider, (pose * collider->bodyLocal.ToBt()).invXform(center));
        }
    }

    /// `local`: the ball's centre in the shape's frame.
    void Test(const ColliderState& collider, const btVector3& local) {
        // The shape first: its data is at hand, the object's layer a few hops away.
        if (collider.geometry.IntersectsSphere(physics_detail::ToGlm(local), radius) && filter.Accepts(collider)) {
            results.push_back(&collider.collider);
        }
    }

    btVector3 center;
    float radius;
    QueryFilter filter;
    std::vector<Collider*>& results;
    // Borrowed storage, so its capacity is kept from one query to the next.
    std::vector<const btCollisionObject*>& candidates;
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const WorldState& world, QueryFilter filter)
        : ClosestRayResultCallback(from, to), world(world), filter(filter) {}

    // Replaces Bullet's group and mask test: any proxy with a group goes on to the narrow test,
    // and QueryFilter decides in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return HasGroup(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderState* collider = ColliderOfResult(world, *result.m_collisionObject, result.m_localShapeInfo);
        // Returning the unchanged fraction makes a rejected collider transparent. If a filtered
        // trigger lies at 0.3 and a wall at 0.6, the ray goes on and reports the wall.
        if (!collider || !filter.Accepts(*collider)) return m_closestHitFraction;
        // Bullet reports only results nearer than the closest so far, so the last accepted
        // collider is the nearest. The base class then records the matching fraction, point and
        // normal.
        hit = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const WorldState& world;
    QueryFilter filter;
    ColliderState* hit = nullptr;
};

// Collects every accepted collider along the sweep, each once with its earliest contact. The hits
// stay in the order Bullet finds them, so the caller has to sort them.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const WorldState& world, QueryFilter filter) : world(world), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return HasGroup(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderState* collider = ColliderOfResult(world, *result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!collider || !filter.Accepts(*collider)) return m_closestHitFraction;
        // Bullet may give the normal in the hit object's frame; only the rotation applies to a
        // direction.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // One collider can be reported several times, for example once per terrain triangle.
        // hits.size() is the index the new entry is about to take. Fractions 0.7, 0.4 and 0.5 for
        // one collider leave a single hit at 0.4.
        auto [entry, isNew] = nearest.try_emplace(collider, hits.size());
        if (isNew) {
            hits.push_back({result.m_hitFraction, result.m_hitPointLocal, normal, collider});
        } else if (result.m_hitFraction < hits[entry->second].fraction) {
            hits[entry->second] = {result.m_hitFraction, result.m_hitPointLocal, normal, collider};
        }
        return m_closestHitFraction;  // keep sweeping: every collider on the way counts
    }

    struct Hit {
        // Share of the sweep travelled at contact, from 0 at the start to 1 at the end.
        float fraction;
        btVector3 point;
        btVector3 normal;
        ColliderState* collider;
    };
    const WorldState& world;
    QueryFilter filter;
    std::vector<Hit> hits;
    // Holds indices into `hits` rather than pointers, which growth of the vector would invalidate.
    std::unordered_map<const ColliderState*, size_t> nearest;
};

// Shared by Linecast and Raycast. `hit` may be null when only the answer matters, and it is
// written only on success, so after a miss it keeps its old contents.
bool CastRay(const Vector3& start, const Vector3& end, RaycastHit* hit, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    WorldState* world = WorldState::Current();
    // A segment of no length has no direction to cast along.
    if (!world || start == end) return false;
    world->PrepareQuery();
    RayCallback callback(physics_detail::ToBt(start), physics_detail::ToBt(end), *world,
                         MakeFilter(*world, layerMask, triggers));
    world->world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hit) return false;
    if (hit) {
        hit->collider = &callback.hit->collider;
        hit->point = physics_detail::ToGlm(callback.m_hitPointWorld);
        hit->normal = Vec3::Normalize(physics_detail::ToGlm(callback.m_hitNormalWorld));
        // The fraction is relative to the whole segment: 0.25 on a segment of 20 is a distance of
        // 5.
        hit->distance = callback.m_closestHitFraction * glm::length(end - start);
    }
    return true;
}

}  // namespace

namespace physics_detail {

// Must run before any broadphase access in a query. The flag is read after Flush, so a change
// Flush makes to it counts in the same call. Once the boxes are refreshed, further queries skip
// that work until the flag is set again.
void WorldState::PrepareQuery() {
    Flush();
    if (aabbsStale) {
        world.updateAabbs();  // bodies moved in the step after Bullet refreshed their boxes
        aabbsStale = false;
    }
}

}  // namespace physics_detail

// [SECTION] Settings

Vector3 Physics::Gravity() {
    const WorldState* world = WorldState::Current();
    return world ? world->gravity : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    // Goes through the engine's physics object instead of writing the world's field directly,
    // unlike SetQueriesHitTriggers below.
    if (Engine* engine = Engine::TryCurrent()) engine->Physics().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    const WorldState* world = WorldState::Current();
    // Triggers count as hit when there is no world to ask.
    return !world || world->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (WorldState* world = WorldState::Current()) world->queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (Engine* engine = Engine::TryCurrent()) engine->Physics().SyncTransforms();
}

size_t Physics::AwakeBodyCount() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Physics().AwakeBodyCount() : 0;
}

// [SECTION] Overlap

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
    return results;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the early return, so a failed query does not leave the previous results
    // behind.
    results.clear();
    WorldState* world = WorldState::Current();
    // The negated comparison also turns away a radius that is not a number. Zero is allowed and
    // tests a single point.
    if (!world || !(radius >= 0.0f)) return 0;
    world->PrepareQuery();
    // Broadphase candidates, then the exact shapes (each collider is under one proxy).
    SphereCallback callback(physics_detail::ToBt(center), radius, MakeFilter(*world, layerMask, triggers), results,
                            world->queryCandidates);
    // The box around the ball lets in too much at its corners: for radius 1 a corner is about 1.73
    // from the centre. TestAll removes those candidates.
    const btVector3 reach(radius, radius, radius);
    world->broadphase.aabbTest(callback.center - reach, callback.center + reach, callback);
    callback.TestAll();
    return int(results.size());
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Runs the full overlap query and collects all matches; it does not stop at the first one.
    std::vector<Collider*> results;
    return OverlapSphereNonAlloc(center, radius, results, layerMask, triggers) > 0;
}

// [SECTION] Rays and sweeps

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    return CastRay(start, end, &hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return CastRay(start, end, nullptr, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    const Vector3 unit = Vec3::Normalize(direction);
    // A direction that normalises to zero cannot be cast. The negated comparison rejects zero,
    // negative and not-a-number distances, while an infinite one passes and is cut to kFarthest
    // below.
    if (unit == Vec3::zero || !(maxDistance > 0.0f)) return false;
    return CastRay(origin, origin + unit * std::min(maxDistance, kFarthest), &hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> results;
    WorldState* world = WorldState::Current();
    const Vector3 unit = Vec3::Normalize(direction);
    if (!world || unit == Vec3::zero || !(maxDistance > 0.0f)) return results;
    world->PrepareQuery();
    const float distance = std::min(maxDistance, kFarthest);
    // Negative extents are mirrored and flat ones get a minimal thickness: (0.5, -1, 0) becomes
    // (0.5, 1, 0.0001).
    btBoxShape box(physics_detail::ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    // Both ends share one orientation, so the box slides without turning.
    const btTransform from = physics_detail::ToBt(center, orientation);
    const btTransform to = physics_detail::ToBt(center + unit * distance, orientation);
    SweepCallback callback(*world, MakeFilter(*world, layerMask, triggers));
    world->world.convexSweepTest(&box, from, to, callback);
    // Nearest first; the order of hits at equal fractions is unspecified.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const SweepCallback::Hit& a, const SweepCallback::Hit& b) { return a.fraction < b.fraction; });
    for (const SweepCallback::Hit& hit : callback.hits) {
        // Scaled by the capped distance, the one actually swept: 0.2 of 50 is 10. Bullet's sweep
        // gives the hit point in world space despite its member name, so it needs no transform.
        results.push_back({&hit.collider->collider, physics_detail::ToGlm(hit.point),
                           Vec3::Normalize(physics_detail::ToGlm(hit.normal)), hit.fraction * distance});
    }
    return results;
}

// [SECTION] Results

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

// Prefers the body's object, so a hit on a child collider of a compound body leads to the object
// that moves.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    Rigidbody* body = collider->AttachedRigidbody();
    return body ? &body->transform() : &collider->transform();
}

// `collider` must be set when there is no body, as it is dereferenced without a check.
Transform& Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }

}  // namespace engine
