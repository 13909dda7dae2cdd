#include "fracture/geometry/fracture_cutter.h"

#include <gtest/gtest.h>

#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"

namespace {

/// A random source that records what was asked of it and answers from a list.
struct ScriptedRandom {
    std::vector<float> answers;
    size_t draws = 0;
    RandomRange Source() {
        return [this](float min, float max) {
            EXPECT_EQ(min, -1.0f);
            EXPECT_EQ(max, 1.0f);
            return answers[draws++ % answers.size()];
        };
    }
};

TEST(FractureCutterTest, CountsOfOneOrLessMakeNoCut) {
    for (int count : {0, 1}) {
        FractureCutOptions options;
        options.fragmentCount = count;
        ScriptedRandom random{{0.5f}};
        const auto pieces = Fragmenter::Fracture(PrimitiveMeshes::Box(), options, random.Source(), true);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].Triangles[0].size(), 36u);
        EXPECT_EQ(random.draws, 0u);
    }
}

TEST(FractureCutterTest, CutsTheOldestPieceAndQueuesTopThenBottom) {
    // Normals (0, 1, 0) then (1, 0, 0): the cube is cut at y = 0, then its top
    // half at x = 0. Three pieces: B1 (y < 0), T2 (top, x > 0), B2 (top, x < 0).
    FractureCutOptions options;
    options.fragmentCount = 3;
    options.xAxis = true, options.yAxis = true, options.zAxis = false;
    ScriptedRandom random{{0.0f, 1.0f, 1.0f, 0.0f}};
    FractureCutter cutter(FragmentData(PrimitiveMeshes::Box()), options, random.Source(), true);
    cutter.CutNext();
    EXPECT_EQ(cutter.Pieces().size(), 2u);
    EXPECT_FALSE(cutter.IsDone());
    cutter.CutNext();
    EXPECT_TRUE(cutter.IsDone());
    cutter.CutNext();  // done: nothing more happens
    EXPECT_EQ(random.draws, 4u);

    auto pieces = cutter.TakePieces();
    ASSERT_EQ(pieces.size(), 3u);
    for (auto& piece : pieces) piece.CalculateBounds();
    EXPECT_FLOAT_EQ(pieces[0].Bounds.center.y, -0.25f);
    EXPECT_FLOAT_EQ(pieces[1].Bounds.center.x, 0.25f);
    EXPECT_FLOAT_EQ(pieces[1].Bounds.center.y, 0.25f);
    EXPECT_FLOAT_EQ(pieces[2].Bounds.center.x, -0.25f);
    EXPECT_TRUE(cutter.Pieces().empty());
}

TEST(FractureCutterTest, DisabledAxesAreZeroAndDrawNothing) {
    FractureCutOptions options;
    options.fragmentCount = 4;
    options.xAxis = options.yAxis = options.zAxis = false;
    ScriptedRandom random{{0.5f}};
    const auto pieces = Fragmenter::Fracture(PrimitiveMeshes::Box(), options, random.Source(), true);
    EXPECT_EQ(random.draws, 0u);
    // Every cut has a zero normal: the whole cube stays on top, each cut adds an
    // empty bottom piece. Breadth-first, the third cut takes the first empty
    // piece, which leaves the cube at the head.
    ASSERT_EQ(pieces.size(), 4u);
    int whole = 0;
    for (const auto& piece : pieces) {
        if (piece.triangleCount() == 36) ++whole;
        else EXPECT_EQ(piece.triangleCount(), 0);
    }
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(pieces[0].triangleCount(), 36);
}

TEST(FractureCutterTest, EveryCutDoublesOnePieceSoCountsAreExact) {
    FractureCutOptions options;
    SeededRandom random{5};
    for (int count : {2, 5, 16, 33}) {
        options.fragmentCount = count;
        EXPECT_EQ(int(Fragmenter::Fracture(PrimitiveMeshes::Sphere(12, 6), options,
                                           random.AsRandomRange(), true)
                          .size()),
                  count);
    }
}

TEST(FragmenterTest, FlatMeshesHaveNoNormalsOrNormalsWithin45Degrees) {
    MeshData quad;
    quad.normals = {{0, 1, 0}, {0, 1, 0}, {0.1f, 1, 0}, {0, 1, 0.2f}};
    EXPECT_TRUE(Fragmenter::IsFlatMesh(quad));
    EXPECT_TRUE(Fragmenter::IsFlatMesh(MeshData{}));
    EXPECT_FALSE(Fragmenter::IsFlatMesh(PrimitiveMeshes::SeparateFaceBox()));

    MeshData wedge;
    wedge.normals = {{1, 0, 0}, {std::cos(0.7679f), std::sin(0.7679f), 0}};  // 44°
    EXPECT_TRUE(Fragmenter::IsFlatMesh(wedge));
    wedge.normals[1] = {std::cos(0.8029f), std::sin(0.8029f), 0};  // 46°
    EXPECT_FALSE(Fragmenter::IsFlatMesh(wedge));
    wedge.normals[1] = {0, 0, 0};  // no direction: angle 0
    EXPECT_TRUE(Fragmenter::IsFlatMesh(wedge));
}

}  // namespace
