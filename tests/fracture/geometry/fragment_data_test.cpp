/*
 * Checks how a piece of a mesh stores its geometry, from reading a source mesh to writing one
 * back. Ordinary vertices are reached through a map from source to piece indices, while cut
 * vertices sit in a second list numbered after them. Welding merges coinciding cut vertices and
 * has to renumber the constraints that refer to them.
 */
#include "fracture/geometry/fragment_data.h"

#include <gtest/gtest.h>

#include "fracture/geometry/math_utils.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"

namespace {

MeshData MeshWithSubmeshes(int submeshCount) {
    MeshData mesh = PrimitiveMeshes::Box();
    mesh.submeshes.resize(size_t(submeshCount));
    for (int s = 1; s < submeshCount; ++s) mesh.submeshes[size_t(s)] = {0, 1, 2};
    return mesh;
}

TEST(FragmentDataTest, ReadsTheFirstTwoSubmeshesOfAMesh) {
    const FragmentData single(MeshWithSubmeshes(1));
    EXPECT_EQ(single.Vertices.size(), 8u);
    EXPECT_EQ(single.Triangles[SlicedMeshSubmesh::Default].size(), 36u);
    EXPECT_TRUE(single.Triangles[SlicedMeshSubmesh::CutFace].empty());
    EXPECT_EQ(single.IndexMap, std::vector<int32_t>(8, 0));
    EXPECT_EQ(single.Bounds.center, glm::vec3(0));
    EXPECT_EQ(single.Bounds.size, glm::vec3(1));

    const FragmentData three(MeshWithSubmeshes(3));
    EXPECT_EQ(three.Triangles[SlicedMeshSubmesh::CutFace], (std::vector<int32_t>{0, 1, 2}));
    // The count is of indices, not triangles: 36 from the box plus 3 from the second submesh.
    // Reading the third would give 42.
    EXPECT_EQ(three.triangleCount(), 39);  // the third submesh is not read
}

TEST(FragmentDataTest, CountsConstructorMakesAnEmptyPieceWithAZeroIndexMap) {
    // The counts add no elements; the first one also sets the length of the index map.
    const FragmentData piece(20, 60);
    EXPECT_EQ(piece.vertexCount(), 0);
    EXPECT_EQ(piece.triangleCount(), 0);
    EXPECT_EQ(piece.IndexMap, std::vector<int32_t>(20, 0));
}

TEST(FragmentDataTest, MappedVerticesAndTrianglesFollowTheIndexMap) {
    FragmentData piece(6, 6);
    piece.AddMappedVertex(MeshVertex({1, 0, 0}), 4);
    piece.AddMappedVertex(MeshVertex({0, 1, 0}), 2);
    // Source vertex 4 was added first and 2 second, so they map to 0 and 1. An unmapped index
    // reads the map's initial 0 and cannot be told from a real reference to vertex 0.
    piece.AddMappedTriangle(2, 4, 5, SlicedMeshSubmesh::Default);  // 5 was never mapped: 0
    EXPECT_EQ(piece.GetTriangles(SlicedMeshSubmesh::Default), (std::vector<int32_t>{1, 0, 0}));

    piece.AddCutFaceVertex({0, 0, 1}, {0, 0, 1}, {1, 1});
    // Two mapped vertices plus this one: a cut-face vertex goes into both lists, so index 3 is the
    // first entry of the cut list.
    EXPECT_EQ(piece.Vertices.size(), 3u);
    ASSERT_EQ(piece.CutVertices.size(), 1u);
    EXPECT_EQ(piece.VertexAt(3).position, glm::vec3(0, 0, 1));  // cut vertices follow the ordinary ones
}

TEST(FragmentDataTest, BoundsIgnoreCutVertices) {
    FragmentData piece(2, 0);
    piece.AddMappedVertex(MeshVertex({-1, 0, 0}), 0);
    piece.AddMappedVertex(MeshVertex({1, 2, 0}), 1);
    // Added to the cut list directly, because AddCutFaceVertex would also put it among the
    // ordinary vertices, which do count towards the bounds.
    piece.CutVertices.emplace_back(glm::vec3(10, 10, 10));
    piece.CalculateBounds();
    EXPECT_EQ(piece.Bounds.center, glm::vec3(0, 1, 0));
    EXPECT_EQ(piece.Bounds.size, glm::vec3(2, 2, 0));

    FragmentData empty;
    empty.CalculateBounds();
    EXPECT_EQ(empty.Bounds.center, glm::vec3(0));
    EXPECT_EQ(empty.Bounds.size, glm::vec3(-INFINITY));
}

TEST(FragmentDataTest, WeldKeepsTheFirstOfEachGroupAndRewritesConstraints) {
    FragmentData piece;
    piece.CutVertices = {MeshVertex({0, 0, 0}, {1, 0, 0}, {0.25f, 0}), MeshVertex({1, 0, 0}),
                         MeshVertex({1e-6f, 0, 0}, {0, 1, 0}, {0.75f, 0})};
    // Vertex 2 lies 1e-6 from vertex 0 and merges into it, so the edge 2→1 becomes 0→1, and the
    // normal and uv of vertex 0 survive.
    piece.Constraints = {EdgeConstraint(2, 1)};
    piece.WeldCutFaceVertices();
    ASSERT_EQ(piece.CutVertices.size(), 2u);
    EXPECT_EQ(piece.CutVertices[0].normal, glm::vec3(1, 0, 0));
    EXPECT_EQ(piece.CutVertices[0].uv, glm::vec2(0.25f, 0));
    EXPECT_EQ(piece.Constraints[0].v1, 0);
    EXPECT_EQ(piece.Constraints[0].v2, 1);
}

TEST(FragmentDataTest, WeldOfAClusteredCapMatchesAScanFromTheFirstKeptVertex) {
    // Clusters whose members lie about the coincidence distance apart, so that
    // which kept vertex comes first decides the result.
    SeededRandom random{7};
    FragmentData piece;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 centre(float(i % 10) * 0.1f, 0.5f, 0.0f);
        piece.CutVertices.emplace_back(centre + glm::vec3(random.Range(-1.2e-5f, 1.2e-5f),
                                                          random.Range(-1.2e-5f, 1.2e-5f), 0));
    }
    // Reference result by linear scan. Coincidence is not transitive, so a vertex must join the
    // first kept vertex within reach, not the nearest one, for the weld to agree.
    std::vector<MeshVertex> kept;
    std::vector<int32_t> expected;
    for (const MeshVertex& v : piece.CutVertices) {
        size_t k = 0;
        while (k < kept.size() && !MathUtils::Coincide(kept[k].position, v.position)) ++k;
        if (k == kept.size()) kept.push_back(v);
        expected.push_back(int32_t(k));
    }
    // One constraint from each vertex to itself makes the weld's renumbering readable: afterwards
    // v1 of constraint i is the kept vertex that i merged into.
    for (int i = 0; i < 400; ++i) piece.Constraints.emplace_back(i, i);
    piece.WeldCutFaceVertices();
    ASSERT_EQ(piece.CutVertices.size(), kept.size());
    // There are 10 cluster centres, so more than 10 kept vertices proves that some cluster split
    // and the order of the scan mattered.
    EXPECT_GT(kept.size(), 10u);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(piece.CutVertices[i].position, kept[i].position);
    }
    for (int i = 0; i < 400; ++i) EXPECT_EQ(piece.Constraints[size_t(i)].v1, expected[size_t(i)]);
}

TEST(FragmentDataTest, ToMeshPutsCutVerticesAfterTheOrdinaryOnes) {
    FragmentData piece;
    for (int i = 0; i < 12; ++i) piece.Vertices.emplace_back(glm::vec3(float(i), 0, 0));
    for (int i = 0; i < 4; ++i) piece.CutVertices.emplace_back(glm::vec3(0, float(i), -1));
    piece.Triangles[0].assign(30, 1);
    // Index 13 is already in the joint numbering, 12 ordinary vertices and then the second cut
    // vertex, so ToMesh copies it unchanged.
    piece.Triangles[1].assign(6, 13);
    const MeshData mesh = piece.ToMesh();
    EXPECT_EQ(mesh.VertexCount(), 16u);
    EXPECT_EQ(mesh.IndexCount(), 36u);
    ASSERT_EQ(mesh.submeshes.size(), 2u);
    EXPECT_EQ(mesh.submeshes[0].size(), 30u);
    EXPECT_EQ(mesh.submeshes[1], std::vector<uint32_t>(6, 13));
    EXPECT_EQ(mesh.positions[12], glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds.Min(), glm::vec3(0, 0, -1));  // all vertices, cut ones included
    EXPECT_EQ(mesh.bounds.Max(), glm::vec3(11, 3, 0));
}

}  // namespace
