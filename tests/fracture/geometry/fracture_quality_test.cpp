// Fracturing a closed mesh with caps must give closed fragments that fill the
// source exactly: the sweep runs many seeds over every kind of source mesh the
// game's buildings and props are made of.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "fracture/geometry/fracture_log.h"
#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"

namespace {

// The sanitizer build runs every case of the sweep on fewer seeds.
#ifdef __SANITIZE_ADDRESS__
constexpr int SEEDS = 20;
#else
constexpr int SEEDS = 200;
#endif

struct SweepCase {
    const char* name;
    MeshData (*make)();
    int fragmentCount;
    /// Seeds known to leave one fragment open by the merge of coinciding
    /// positions: a cut passes within the coincidence distance of an earlier
    /// cap vertex, and the flat pocket between that vertex's thin side
    /// triangles and the new cap, thinner than the coincidence distance,
    /// merges into one triangle wound both ways. Their volumes and vertices
    /// are still checked.
    std::vector<int> seedsWithGaps = {};
    /// Seeds that once left fragments open, run in every build (the sanitizer
    /// build sweeps fewer seeds, and some are beyond the sweep): the weld had
    /// turned a corner of three crossings within 2e-5 of each other into a cap
    /// boundary doubling back on itself.
    std::vector<int> hardSeeds = {};
};

/// Seeds 0 to SEEDS - 1, then the case's hard seeds beyond them.
std::vector<int> SeedsOf(const SweepCase& sweep) {
    std::vector<int> seeds;
    for (int seed = 0; seed < SEEDS; ++seed) seeds.push_back(seed);
    for (int seed : sweep.hardSeeds) {
        if (seed >= SEEDS) seeds.push_back(seed);
    }
    return seeds;
}

void PrintTo(const SweepCase& sweep, std::ostream* out) {
    *out << sweep.name << " into " << sweep.fragmentCount;
}

MeshData Sphere() { return PrimitiveMeshes::Sphere(16, 8); }
MeshData Cylinder() { return PrimitiveMeshes::Cylinder(16); }
MeshData LBlock() { return PrimitiveMeshes::LBlock(); }

class FractureQualityTest : public testing::TestWithParam<SweepCase> {};

TEST_P(FractureQualityTest, FragmentsAreClosedAndFillTheSource) {
    const SweepCase& sweep = GetParam();
    const MeshData source = sweep.make();
    const double sourceVolume = MeshMetrics::SignedVolume(source);
    ASSERT_EQ(MeshMetrics::OpenEdgeCount(source), 0u);
    ASSERT_GT(sourceVolume, 0.0);

    int warnings = 0;
    const auto previous =
        FractureLog::SetSink([&](FractureLogLevel, std::string_view) { ++warnings; });
    FractureCutOptions options;
    options.fragmentCount = sweep.fragmentCount;
    for (int seed : SeedsOf(sweep)) {
        SeededRandom random{uint64_t(seed)};
        const auto pieces = Fragmenter::Fracture(source, options, random.AsRandomRange(), true);
        ASSERT_EQ(int(pieces.size()), sweep.fragmentCount);
        const bool knownGap = std::find(sweep.seedsWithGaps.begin(), sweep.seedsWithGaps.end(),
                                        seed) != sweep.seedsWithGaps.end();
        double volume = 0.0;
        size_t openEdges = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const MeshData mesh = pieces[i].ToMesh();
            openEdges += MeshMetrics::OpenEdgeCount(mesh);
            if (!knownGap) {
                EXPECT_EQ(MeshMetrics::OpenEdgeCount(mesh), 0u) << "seed " << seed << " piece " << i;
            }
            EXPECT_EQ(MeshMetrics::NanVertexCount(mesh), 0u) << "seed " << seed << " piece " << i;
            volume += MeshMetrics::SignedVolume(mesh);
        }
        EXPECT_NEAR(volume / sourceVolume, 1.0, 1e-4) << "seed " << seed;
        if (knownGap) {
            EXPECT_GT(openEdges, 0u) << "seed " << seed << " is closed now: drop it from the list";
        }
    }
    FractureLog::SetSink(previous);
    EXPECT_EQ(warnings, 0);
}

const SweepCase SWEEP[] = {
    {"Box", PrimitiveMeshes::Box, 2},
    {"Box", PrimitiveMeshes::Box, 8},
    {"Box", PrimitiveMeshes::Box, 32},
    {"Box", PrimitiveMeshes::Box, 64, {}, {594}},
    {"Sphere", Sphere, 2},
    {"Sphere", Sphere, 8},
    {"Sphere", Sphere, 32, {59}},
    {"Sphere", Sphere, 64, {16, 47, 52, 59}, {718}},
    {"Cylinder", Cylinder, 2},
    {"Cylinder", Cylinder, 8},
    {"Cylinder", Cylinder, 32, {}, {122, 428, 765}},
    {"Cylinder", Cylinder, 64, {}, {122, 428, 765}},
    {"LBlock", LBlock, 2},
    {"LBlock", LBlock, 8},
    {"LBlock", LBlock, 32},
    {"LBlock", LBlock, 64, {}, {486, 753}},
    {"SeparateFaceBox", PrimitiveMeshes::SeparateFaceBox, 2},
    {"SeparateFaceBox", PrimitiveMeshes::SeparateFaceBox, 8},
    {"SeparateFaceBox", PrimitiveMeshes::SeparateFaceBox, 32},
    {"SeparateFaceBox", PrimitiveMeshes::SeparateFaceBox, 64, {}, {594}},
};

INSTANTIATE_TEST_SUITE_P(Sweep, FractureQualityTest, testing::ValuesIn(SWEEP),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                             return std::string(info.param.name) + "Into" +
                                    std::to_string(info.param.fragmentCount);
                         });

}  // namespace
