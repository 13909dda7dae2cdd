/*
 * Pins down when vertices and edge constraints count as equal, what they hash to and how they
 * print. Vertex equality and hash depend on the position alone, edge equality on the unordered
 * vertex pair, and equal values must hash alike.
 */
#include "fracture/geometry/mesh_vertex.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "fracture/geometry/edge_constraint.h"
#include "fracture/geometry/quad.h"
#include "fracture/geometry/triangulation_point.h"

namespace {

TEST(MeshVertexTest, EqualityComparesPositionsOnly) {
    const MeshVertex a({1, 2, 3}, {0, 1, 0}, {0.5f, 0.5f});
    const MeshVertex b({1, 2, 3}, {1, 0, 0}, {0, 0});
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == MeshVertex({1, 2, 3 + 1e-6f}));
    // Equality has no tolerance: 1.0000001f is the very next float above 1, and that one step is
    // enough to differ.
    EXPECT_FALSE(MeshVertex({1, 2, 3}) == MeshVertex({1.0000001f, 2, 3}));
}

TEST(MeshVertexTest, HashMixesTheThreeCoordinateBitPatterns) {
    auto bits = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, 4);
        return i;
    };
    const MeshVertex v({1.5f, -2.0f, 3.25f});
    // The left shift is done unsigned, where overflow is well defined; the right shift works on
    // the signed value.
    EXPECT_EQ(v.GetHashCode(),
              bits(1.5f) ^ int32_t(uint32_t(bits(-2.0f)) << 2) ^ (bits(3.25f) >> 2));
    // Both zeros hash alike, and every NaN hashes as +infinity.
    EXPECT_EQ(MeshVertex({0.0f, -0.0f, 0.0f}).GetHashCode(), 0);
    EXPECT_EQ(MeshVertex({NAN, 0, 0}).GetHashCode(), bits(INFINITY));
    // The sign of a NaN is dropped too. The zero y and z add nothing to the hash.
    EXPECT_EQ(MeshVertex(glm::vec3(-NAN, 0, 0)).GetHashCode(), bits(INFINITY));
}

TEST(MeshVertexTest, ConstructingFromAPositionZeroesNormalAndUv) {
    const MeshVertex v({1, 2, 3});
    EXPECT_EQ(v.normal, glm::vec3(0));
    EXPECT_EQ(v.uv, glm::vec2(0));
}

TEST(MeshVertexTest, TextForms) {
    EXPECT_EQ(MeshVertex({1, 2, 3}, {0, 1, 0}, {0.5f, 0.25f}).ToString(),
              "Position = (1.00, 2.00, 3.00), Normal = (0.00, 1.00, 0.00), UV = (0.50, 0.25)");
    EXPECT_EQ(EdgeConstraint(3, 7, 0, 1, 4).ToString(), "Edge: T0->T1 (V3->V7)");
    Quad quad;
    quad.q1 = 1, quad.q2 = 2, quad.q3 = 3, quad.q4 = 4, quad.t1 = 5, quad.t2 = 6;
    EXPECT_EQ(quad.ToString(), "T5/T6 (V1,V2,V3,V4)");
    EXPECT_EQ((TriangulationPoint{{0.5f, 1}, 3, 0}).ToString(), "(0.50, 1.00) -> 3");
}

TEST(EdgeConstraintTest, EqualEdgesShareTheirVerticesInEitherOrder) {
    const EdgeConstraint a(3, 7);
    // The triangle fields differ from those of a as well, yet take no part in the comparison.
    const EdgeConstraint b(7, 3, 0, 1, 4);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.t1, -1);
    EXPECT_EQ(a.t2, -1);
    EXPECT_EQ(a.t1Edge, 0);
    EXPECT_FALSE(a == EdgeConstraint(3, 8));
    EXPECT_FALSE(a != b);
}

}  // namespace
