// OverlapSphere of radius 10 among 3,000 convex-hull rocks scattered in a ball
// of radius 12.6 about the query (about half of them touch it): the engine's
// query (broadphase candidates, then exact tests) against Bullet's own
// contactTest with a sphere, and against the broadphase alone, on the same rocks.

#include <unordered_set>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/physics_workload.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace physicsbench;

constexpr int kRocks = 3000;
constexpr float kScatter = 12.6f;  // (10 / 12.6)³ ≈ 0.5 of the rocks lie within the radius
constexpr float kRadius = 10.0f;

void BM_OverlapSphereEngine(benchmark::State& state) {
    Engine engine(EngineOptions{});
    BuildInEngine(engine, BallLayout(kRocks, kScatter), false);
    Physics::SetGravity(Vec3::zero);
    engine.Physics().Step(0.02f);
    std::vector<Collider*> found;
    for (auto _ : state) {
        Physics::OverlapSphereNonAlloc(Vec3::zero, kRadius, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = double(found.size());
}

struct Touching : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0.0f) return 0.0f;  // near, not touching
        objects.insert(a->getCollisionObject());
        objects.insert(b->getCollisionObject());
        return 0.0f;
    }
    std::unordered_set<const btCollisionObject*> objects;
};

void BM_OverlapSphereBulletContactTest(benchmark::State& state) {
    RawWorld raw(BallLayout(kRocks, kScatter), false);
    raw.World().updateAabbs();
    btSphereShape sphere(kRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform::getIdentity());
    size_t found = 0;
    for (auto _ : state) {
        Touching touching;
        raw.World().contactTest(&probe, touching);
        found = touching.objects.size() - 1;  // less the probe
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

struct Candidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy*) override {
        ++count;
        return true;
    }
    size_t count = 0;
};

void BM_OverlapSphereBulletBroadphaseOnly(benchmark::State& state) {
    RawWorld raw(BallLayout(kRocks, kScatter), false);
    raw.World().updateAabbs();
    size_t found = 0;
    for (auto _ : state) {
        Candidates candidates;
        raw.Broadphase().aabbTest(btVector3(-kRadius, -kRadius, -kRadius), btVector3(kRadius, kRadius, kRadius),
                                  candidates);
        found = candidates.count;
        benchmark::DoNotOptimize(found);
    }
    state.counters["candidates"] = double(found);
}

BENCHMARK(BM_OverlapSphereEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphereBulletContactTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphereBulletBroadphaseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
