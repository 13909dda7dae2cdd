// One physics step of 1,000 and 3,000 convex-hull rocks dropped in layers on a
// ground box: through the engine (PhysicsWorld::Step: transform sync, step,
// write-back to 3,000 transforms, contact events) against Bullet stepping the
// same world directly, in the same iteration (the two simulations are the same
// to the bit). Each iteration runs the first 150 steps (3 s: the fall, the
// impacts, the pile moving) from a fresh drop.

#include <ctime>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/physics_workload.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace physicsbench;

constexpr int kSteps = 150;

/// This thread's CPU time: the other processes of a busy machine do not count.
double CpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

double EngineSeconds(const Layout& layout, size_t& awake) {
    Engine engine(EngineOptions{});
    BuildInEngine(engine, layout, true);
    const double start = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) engine.Physics().Step(0.02f);
    const double seconds = CpuSeconds() - start;
    awake += engine.Physics().AwakeBodyCount();
    return seconds;
}

double BulletSeconds(const Layout& layout) {
    RawWorld raw(layout, true);
    const double start = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) raw.Step();
    return CpuSeconds() - start;
}

void BM_StepEngineVsBullet(benchmark::State& state) {
    const Layout layout = PileLayout(int(state.range(0)));
    double engineSeconds = 0.0;
    double bulletSeconds = 0.0;
    size_t awake = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Alternate which goes first, so that neither gets the warmer caches.
        if (engineFirst) engineSeconds += EngineSeconds(layout, awake);
        bulletSeconds += BulletSeconds(layout);
        if (!engineFirst) engineSeconds += EngineSeconds(layout, awake);
        engineFirst = !engineFirst;
        state.ResumeTiming();
    }
    const double steps = double(state.iterations()) * kSteps;
    state.counters["engine_ms_per_step"] = 1000.0 * engineSeconds / steps;
    state.counters["bullet_ms_per_step"] = 1000.0 * bulletSeconds / steps;
    state.counters["ratio"] = engineSeconds / bulletSeconds;
    state.counters["awake_at_end"] = double(awake) / double(state.iterations());
}

BENCHMARK(BM_StepEngineVsBullet)->Arg(1000)->Arg(3000)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
