// The cutting loop of a fracture (geometry only, no scene objects) on a
// 4864-triangle L-shaped building, as the authoring tool pre-breaks levels.

#include <benchmark/benchmark.h>

#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"

namespace {

void BM_FractureCuttingLoop(benchmark::State& state) {
    const MeshData building = PrimitiveMeshes::LBlock(8, 32, 3.0f);
    FractureCutOptions options;
    options.fragmentCount = int(state.range(0));
    for (auto _ : state) {
        SeededRandom random{1};  // the same cuts in every iteration
        benchmark::DoNotOptimize(
            Fragmenter::Fracture(building, options, random.AsRandomRange(), true).size());
    }
    state.counters["triangles"] = double(building.IndexCount() / 3);
}
BENCHMARK(BM_FractureCuttingLoop)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
