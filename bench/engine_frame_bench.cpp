// Engine overhead per frame: 5,000 objects whose component has an empty
// Update, against the same scene whose components have no Update at all.

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/scene.h"

namespace {

using namespace engine;

class EmptyUpdate : public Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class NoUpdate : public Component {};

template <class T>
void BM_FrameWithObjects(benchmark::State& state) {
    EngineOptions options;
    options.headless = true;
    Engine engine(options);
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine.ActiveScene().CreateObject("object").AddComponent<T>();
    }
    engine.Step();  // runs every Start
    for (auto _ : state) engine.Step();
    state.counters["objects"] = double(state.range(0));
}

BENCHMARK(BM_FrameWithObjects<EmptyUpdate>)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithObjects<NoUpdate>)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
