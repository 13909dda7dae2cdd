// Collapse by support: the walk the game runs when a blast frees pieces of a
// pre-broken building (SupportGraph::FindUnsupported over the stored graph),
// for a blast that frees 10, 50 or 300 pieces of one 640-piece building; and
// what working out that graph costs the authoring tool once.
//
// The building is the 4864-triangle L-block made 16 × 24 × 16 m (an office
// block) and broken into 640 pieces, its graph
// made as the tool makes it (PrebrokenPieces::Support). The blast frees the
// pieces nearest a point at the foot of one wing, so what stood on them is
// left hanging and the walk has a collapse to find.

#include <algorithm>
#include <numeric>

#include <benchmark/benchmark.h>

#include "fracture/geometry/fragment_contacts.h"
#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"
#include "fracture/geometry/support_graph.h"
#include "fracture/mesh_conversion.h"
#include "fracture/prebroken_pieces.h"

namespace {

constexpr int PIECES = 640;

struct BrokenBuilding {
    std::vector<MeshData> meshes;
    std::vector<PrebrokenPiece> pieces;
    PrebrokenSupport support;

    BrokenBuilding() {
        // 16 × 24 × 16 m: an office block; its pieces are a metre or two across.
        MeshData block = PrimitiveMeshes::LBlock(8, 32, 3.0f);
        for (glm::vec3& p : block.positions) p *= 8.0f;
        block.RecalculateBounds();
        SeededRandom random(7);
        FractureCutOptions options;
        options.fragmentCount = PIECES;
        for (const FragmentData& piece :
             Fragmenter::Fracture(block, options, random.AsRandomRange(), true)) {
            meshes.push_back(piece.ToMesh());
            pieces.push_back({"Fragment", MeshConversion::ToMesh(meshes.back()), true, nullptr});
        }
        support = PrebrokenPieces::Support(pieces, 0.0f);
    }

    /// Held flags with the `count` pieces nearest the foot of the wing along -x freed.
    std::vector<uint8_t> HeldAfterBlast(int count) const {
        const glm::vec3 blast(-8.0f, 0.0f, -4.0f);
        std::vector<int> order(pieces.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return glm::length(meshes[size_t(a)].bounds.center - blast) <
                   glm::length(meshes[size_t(b)].bounds.center - blast);
        });
        std::vector<uint8_t> held(pieces.size(), 1);
        for (int i = 0; i < count; ++i) held[size_t(order[size_t(i)])] = 0;
        return held;
    }
};

const BrokenBuilding& Building() {
    static const BrokenBuilding building;
    return building;
}

void BM_SupportSearch(benchmark::State& state) {
    const BrokenBuilding& building = Building();
    SupportGraph graph(int(building.pieces.size()), building.support.restsOn,
                       building.support.grounded);
    const std::vector<uint8_t> held = building.HeldAfterBlast(int(state.range(0)));
    std::vector<int> unsupported;
    graph.FindUnsupported(held, unsupported);  // the vectors grow once, as in the game
    for (auto _ : state) {
        graph.FindUnsupported(held, unsupported);
        benchmark::DoNotOptimize(unsupported.data());
    }
    state.counters["pieces"] = double(building.pieces.size());
    state.counters["resting_pairs"] = double(building.support.restsOn.size() / 2);
    state.counters["left_hanging"] = double(unsupported.size());
}
BENCHMARK(BM_SupportSearch)
    ->ArgName("freed")
    ->Arg(10)
    ->Arg(50)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

/// The authoring side, once per building: which of the 640 pieces touch and lie on which.
void BM_SupportGraphOfABuilding(benchmark::State& state) {
    const BrokenBuilding& building = Building();
    for (auto _ : state) benchmark::DoNotOptimize(FragmentContacts::Find(building.meshes).size());
    state.counters["pieces"] = double(building.pieces.size());
}
BENCHMARK(BM_SupportGraphOfABuilding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
