#include "fracture/geometry/mesh_slicer.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/primitive_meshes.h"

namespace {

constexpr glm::vec2 UNIT_SCALE{1, 1};
constexpr glm::vec2 NO_OFFSET{0, 0};

struct Slices {
    FragmentData top, bottom;
};

Slices Cut(const FragmentData& piece, glm::vec3 normal, glm::vec3 origin, bool isConvex) {
    Slices slices;
    MeshSlicer::Slice(piece, normal, origin, UNIT_SCALE, NO_OFFSET, isConvex, slices.top,
                      slices.bottom);
    return slices;
}

glm::vec3 Position(const FragmentData& slice, int32_t index) {
    return slice.VertexAt(index).position;
}

/// The cap's triangles must each face `outward` and cover the unit cross-section once.
void ExpectCapCoversTheSection(const FragmentData& slice, glm::vec3 outward) {
    const auto& cap = slice.Triangles[SlicedMeshSubmesh::CutFace];
    ASSERT_EQ(cap.size(), 18u);
    float area = 0.0f;
    for (size_t t = 0; t < cap.size(); t += 3) {
        const glm::vec3 a = Position(slice, cap[t]);
        const glm::vec3 face = glm::cross(Position(slice, cap[t + 1]) - a, Position(slice, cap[t + 2]) - a);
        EXPECT_GT(glm::dot(face, outward), 0.0f);
        area += 0.5f * glm::length(face);
    }
    EXPECT_NEAR(area, 1.0f, 1e-6f);
    for (const MeshVertex& v : slice.CutVertices) EXPECT_EQ(v.normal, outward);
}

TEST(MeshSlicerTest, CubeCutThroughItsCentreIsCappedOnBothSides) {
    const FragmentData cube(PrimitiveMeshes::Box());
    const Slices slices = Cut(cube, {0, 1, 0}, {0, 0, 0}, true);
    for (const FragmentData* slice : {&slices.top, &slices.bottom}) {
        // Four corners and the four face-diagonal crossings, welded.
        EXPECT_EQ(slice->CutVertices.size(), 8u);
        // One whole face, and of the 8 split side triangles 4 leave two
        // triangles on this side and 4 leave one.
        EXPECT_EQ(slice->Triangles[SlicedMeshSubmesh::Default].size() / 3, 2u + 8u + 4u);
        float minU = std::numeric_limits<float>::max(), minV = minU;
        for (const MeshVertex& v : slice->CutVertices) {
            minU = std::min(minU, v.uv.x);
            minV = std::min(minV, v.uv.y);
        }
        EXPECT_EQ(minU, 0.0f);
        EXPECT_EQ(minV, 0.0f);
        EXPECT_EQ(MeshMetrics::OpenEdgeCount(slice->ToMesh()), 0u);
        EXPECT_NEAR(MeshMetrics::SignedVolume(slice->ToMesh()), 0.5, 1e-6);
    }
    ExpectCapCoversTheSection(slices.top, {0, -1, 0});
    ExpectCapCoversTheSection(slices.bottom, {0, 1, 0});
}

TEST(MeshSlicerTest, OpenCutKeepsTwoCutVerticesPerSplitTriangle) {
    const FragmentData cube(PrimitiveMeshes::Box());
    const Slices closed = Cut(cube, {0, 1, 0}, {0, 0, 0}, true);
    const Slices open = Cut(cube, {0, 1, 0}, {0, 0, 0}, false);
    for (const FragmentData* slice : {&open.top, &open.bottom}) {
        EXPECT_EQ(slice->CutVertices.size(), 16u);
        EXPECT_EQ(slice->Constraints.size(), 8u);
        EXPECT_TRUE(slice->Triangles[SlicedMeshSubmesh::CutFace].empty());
    }
    EXPECT_EQ(open.top.Triangles[0], closed.top.Triangles[0]);
    EXPECT_EQ(open.bottom.Triangles[0], closed.bottom.Triangles[0]);
    EXPECT_EQ(open.top.Vertices.size(), closed.top.Vertices.size());
}

TEST(MeshSlicerTest, PlaneMissingThePiecePutsEverythingOnOneSide) {
    const FragmentData cube(PrimitiveMeshes::Box());
    const Slices above = Cut(cube, {0, 1, 0}, {0, -2, 0}, true);
    EXPECT_EQ(above.top.Triangles[0].size(), 36u);
    EXPECT_EQ(above.bottom.triangleCount(), 0);
    EXPECT_EQ(above.bottom.vertexCount(), 0);

    // Vertices on the plane count as top, and a zero normal puts every vertex there.
    const Slices onPlane = Cut(cube, {0, 1, 0}, {0, -0.5f, 0}, true);
    EXPECT_EQ(onPlane.top.Triangles[0].size(), 36u);
    const Slices zero = Cut(cube, {0, 0, 0}, {0, 0, 0}, true);
    EXPECT_EQ(zero.top.Triangles[0].size(), 36u);
    EXPECT_EQ(zero.bottom.triangleCount(), 0);
}

TEST(MeshSlicerTest, TriangleWithTwoVerticesOnThePlaneStaysWholeBelow) {
    FragmentData piece;
    piece.Vertices = {MeshVertex({0, 0, 0}), MeshVertex({1, 0, 0}), MeshVertex({0, -1, 0})};
    piece.IndexMap.assign(3, 0);
    piece.Triangles[0] = {0, 1, 2};
    const Slices slices = Cut(piece, {0, 1, 0}, {0, 0, 0}, false);
    ASSERT_EQ(slices.bottom.Triangles[0].size(), 3u);
    const auto& b = slices.bottom;
    const glm::vec3 area = glm::cross(Position(b, b.Triangles[0][1]) - Position(b, b.Triangles[0][0]),
                                      Position(b, b.Triangles[0][2]) - Position(b, b.Triangles[0][0]));
    EXPECT_FLOAT_EQ(glm::length(area), 1.0f);
    // The top gets the zero-area pair along the edge on the plane.
    ASSERT_EQ(slices.top.Triangles[0].size(), 6u);
    for (size_t t = 0; t < 6; t += 3) {
        const auto& top = slices.top;
        const glm::vec3 a = Position(top, top.Triangles[0][t]);
        EXPECT_EQ(glm::cross(Position(top, top.Triangles[0][t + 1]) - a,
                             Position(top, top.Triangles[0][t + 2]) - a),
                  glm::vec3(0));
    }
}

TEST(MeshSlicerTest, CapsOfAnEarlierCutAreSplitAsCapFaces) {
    const FragmentData cube(PrimitiveMeshes::Box());
    const Slices first = Cut(cube, {0, 1, 0}, {0, 0, 0}, true);
    const Slices second = Cut(first.top, {1, 0, 0}, {0, 0, 0}, true);
    for (const FragmentData* slice : {&second.top, &second.bottom}) {
        // Half of the first cap, re-split, plus the new cap: all in the cap list.
        const MeshData mesh = slice->ToMesh();
        float capArea = 0.0f;
        const auto& cap = mesh.submeshes[SlicedMeshSubmesh::CutFace];
        for (size_t t = 0; t < cap.size(); t += 3) {
            const glm::vec3 a = mesh.positions[cap[t]];
            capArea += 0.5f * glm::length(glm::cross(mesh.positions[cap[t + 1]] - a,
                                                     mesh.positions[cap[t + 2]] - a));
        }
        EXPECT_NEAR(capArea, 0.5f + 0.5f, 1e-5f);
        EXPECT_EQ(MeshMetrics::OpenEdgeCount(mesh), 0u);
        EXPECT_NEAR(MeshMetrics::SignedVolume(mesh), 0.25, 1e-6);
    }
}

// A vertex 4 µm above the cut whose three edges down cross the plane within
// 13 µm of each other: the outer two crossings weld, the cap boundary doubles
// back from them to the middle one and back, and the two thin side triangles
// between the vertex and the crossings become one triangle wound both ways.
struct WeldedSpikeCase {
    const char* name;
    glm::vec3 fifthVertex;  // the vertex's fourth neighbour
    size_t capTriangles;
};

void PrintTo(const WeldedSpikeCase& spike, std::ostream* out) { *out << spike.name; }

class WeldedSpikeTest : public testing::TestWithParam<WeldedSpikeCase> {};

TEST_P(WeldedSpikeTest, BothSlicesStayClosed) {
    const WeldedSpikeCase& spike = GetParam();
    MeshData mesh;
    mesh.positions = {{0, 4e-6f, 0}, {1, -1, 0}, {0, -1, 3}, {-1, -1, 0}, spike.fifthVertex};
    mesh.normals.assign(5, {0, 1, 0});
    mesh.uvs.assign(5, {0, 0});
    mesh.submeshes = {{1, 2, 3, 1, 3, 4, 0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4}, {}};
    mesh.RecalculateBounds();
    const double volume = MeshMetrics::SignedVolume(mesh);
    ASSERT_GT(volume, 0.0);
    ASSERT_EQ(MeshMetrics::OpenEdgeCount(mesh), 0u);

    const Slices slices = Cut(FragmentData(mesh), {0, 1, 0}, {0, 0, 0}, true);
    double sliced = 0.0;
    for (const FragmentData* slice : {&slices.top, &slices.bottom}) {
        EXPECT_EQ(MeshMetrics::OpenEdgeCount(slice->ToMesh()), 0u);
        EXPECT_EQ(slice->Triangles[SlicedMeshSubmesh::CutFace].size() / 3, spike.capTriangles);
        sliced += MeshMetrics::SignedVolume(slice->ToMesh());
    }
    EXPECT_NEAR(sliced / volume, 1.0, 1e-4);
}

const WeldedSpikeCase WELDED_SPIKES[] = {
    // The boundary goes on to the far crossings of the edges up to the fifth vertex.
    {"BoundaryPassesTheSpike", {0, 1, -3}, 1},
    // All four edges go down: the boundary is two spikes and encloses nothing.
    {"BoundaryIsOnlySpikes", {0, -1, -3}, 0},
};

INSTANTIATE_TEST_SUITE_P(MeshSlicerTest, WeldedSpikeTest, testing::ValuesIn(WELDED_SPIKES),
                         [](const testing::TestParamInfo<WeldedSpikeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
