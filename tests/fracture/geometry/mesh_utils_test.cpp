/*
 * Checks mesh splitting, mesh metrics and validation on generated primitives whose vertex counts,
 * index counts and volumes are known. The splitting tests feed a whole mesh to
 * FindDisconnectedMeshes and then look at each part's vertices, submeshes and bounds. The metric
 * tests check closedness, volume and validation messages on intact meshes and on ones damaged on
 * purpose.
 */
#include "fracture/geometry/mesh_utils.h"

#include <gtest/gtest.h>

#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/primitive_meshes.h"

namespace {

// A 24-vertex box in submesh 0 and an 8-vertex box in submesh 1, moved 3 along x so that no
// corners coincide.
MeshData TwoBoxes() {
    MeshData mesh = PrimitiveMeshes::SeparateFaceBox();
    const MeshData other = PrimitiveMeshes::Box();
    // Taken before the loop grows the mesh: index 0 of the second box becomes 24.
    const uint32_t base = uint32_t(mesh.VertexCount());
    for (size_t i = 0; i < other.VertexCount(); ++i) {
        mesh.positions.push_back(other.positions[i] + glm::vec3(3, 0, 0));
        mesh.normals.push_back(other.normals[i]);
        mesh.uvs.push_back(other.uvs[i]);
    }
    mesh.submeshes.resize(2);
    for (uint32_t index : other.submeshes[0]) mesh.submeshes[1].push_back(base + index);
    return mesh;
}

TEST(MeshUtilsTest, SeparateBoxesBecomeSeparateMeshesWithTheirSubmeshes) {
    const auto parts = MeshUtils::FindDisconnectedMeshes(TwoBoxes());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].VertexCount(), 24u);
    EXPECT_EQ(parts[0].submeshes[0].size(), 36u);
    // Both parts keep both submesh slots, so a slot number means the same before and after the
    // split.
    EXPECT_TRUE(parts[0].submeshes[1].empty());
    EXPECT_EQ(parts[1].VertexCount(), 8u);
    EXPECT_TRUE(parts[1].submeshes[0].empty());
    EXPECT_EQ(parts[1].submeshes[1].size(), 36u);
    EXPECT_FLOAT_EQ(parts[1].bounds.center.x, 3.0f);
    for (const MeshData& part : parts) {
        EXPECT_EQ(MeshMetrics::OpenEdgeCount(part), 0u);
        EXPECT_NEAR(MeshMetrics::SignedVolume(part), 1.0, 1e-6);
    }
}

// Each face has its own four vertices, so no index is shared between faces and only equal
// positions can link them.
TEST(MeshUtilsTest, FacesJoinedOnlyByCoincidingCornersAreOnePart) {
    const auto parts = MeshUtils::FindDisconnectedMeshes(PrimitiveMeshes::SeparateFaceBox());
    ASSERT_EQ(parts.size(), 1u);
    // The seed's own vertex comes first; the rest follow in the order reached.
    EXPECT_EQ(parts[0].positions[0], PrimitiveMeshes::SeparateFaceBox().positions[0]);
}

TEST(MeshUtilsTest, UnusedVertexBecomesAMeshOfItsOwn) {
    MeshData mesh = PrimitiveMeshes::Box();
    // No triangle uses this ninth vertex; its normal and uv keep the three arrays equally long.
    mesh.positions.push_back({9, 9, 9});
    mesh.normals.push_back({0, 1, 0});
    mesh.uvs.push_back({0, 0});
    const auto parts = MeshUtils::FindDisconnectedMeshes(mesh);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].VertexCount(), 1u);
    EXPECT_EQ(parts[1].IndexCount(), 0u);
}

TEST(MeshMetricsTest, PrimitivesAreClosedWithTheirVolumes) {
    EXPECT_NEAR(MeshMetrics::SignedVolume(PrimitiveMeshes::Box()), 1.0, 1e-6);
    EXPECT_NEAR(MeshMetrics::SignedVolume(PrimitiveMeshes::LBlock()), 3.0, 1e-6);
    EXPECT_NEAR(MeshMetrics::SignedVolume(PrimitiveMeshes::LBlock(8, 32, 3.0f)), 9.0, 1e-5);
    EXPECT_EQ(PrimitiveMeshes::LBlock(8, 32, 3.0f).IndexCount() / 3, 4864u);
    // 32 · 30 = 960 fits 14 middle rings with two triangles per segment and two pole rings with
    // one.
    EXPECT_EQ(PrimitiveMeshes::Sphere(32, 16).IndexCount() / 3, 32u * 30u);
    // SeparateFaceBox shares no indices across its edges, so zero open edges there means that
    // edges are matched by position.
    for (const MeshData& mesh : {PrimitiveMeshes::Box(), PrimitiveMeshes::SeparateFaceBox(),
                                 PrimitiveMeshes::Sphere(16, 8), PrimitiveMeshes::Cylinder(16),
                                 PrimitiveMeshes::LBlock(2, 3)}) {
        EXPECT_EQ(MeshMetrics::OpenEdgeCount(mesh), 0u);
        EXPECT_GT(MeshMetrics::SignedVolume(mesh), 0.0);
        EXPECT_TRUE(mesh.Validate().empty());
    }
    MeshData open = PrimitiveMeshes::Box();
    open.submeshes[0].resize(33);  // one triangle missing: its three edges are open
    EXPECT_EQ(MeshMetrics::OpenEdgeCount(open), 3u);
}

TEST(MeshMetricsTest, ValidateNamesTheBadField) {
    MeshData mesh = PrimitiveMeshes::Box();
    mesh.normals.pop_back();
    EXPECT_EQ(mesh.Validate(), "normals: 7 entries for 8 vertices");
    mesh = PrimitiveMeshes::Box();
    // Valid indices are 0 to 7, so 8 is the first one out of range.
    mesh.submeshes[0][4] = 8;
    EXPECT_EQ(mesh.Validate(), "submeshes[0]: index 8 of 8 vertices");
}

}  // namespace
