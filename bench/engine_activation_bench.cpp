// Waking a loaded scene: Awake and OnEnable of every object when a scene
// built in the background becomes the live one; and unloading it, OnDisable
// and OnDestroy of every object. A chain of objects nested N deep and N
// objects side by side must cost about the same per object.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/scene.h"

namespace {

using namespace engine;

class Woken : public Component {
public:
    void Awake() override { benchmark::DoNotOptimize(this); }
};

std::unique_ptr<Scene> BuildScene(int64_t count, bool nested) {
    auto scene = std::make_unique<Scene>("bench", /*live=*/false);
    Transform* parent = nullptr;
    for (int64_t i = 0; i < count; ++i) {
        GameObject& object = scene->CreateObject("object", parent);
        object.AddComponent<Woken>();
        if (nested) parent = &object.transform();
    }
    return scene;
}

void BM_Activate(benchmark::State& state, bool nested) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = BuildScene(state.range(0), nested);
        state.ResumeTiming();
        scene->Activate();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(state.range(0));
}

void BM_Unload(benchmark::State& state, bool nested) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = BuildScene(state.range(0), nested);
        scene->Activate();
        state.ResumeTiming();
        scene.reset();
    }
    state.counters["objects"] = double(state.range(0));
}

void BM_ActivateNested(benchmark::State& state) { BM_Activate(state, true); }
void BM_ActivateFlat(benchmark::State& state) { BM_Activate(state, false); }
void BM_UnloadNested(benchmark::State& state) { BM_Unload(state, true); }
void BM_UnloadFlat(benchmark::State& state) { BM_Unload(state, false); }

BENCHMARK(BM_ActivateNested)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadNested)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadFlat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
