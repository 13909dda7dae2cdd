#include "fracture/geometry/constrained_triangulator.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "fracture/geometry/fracture_log.h"
#include "tests/fracture/geometry/triangulation_fixtures.h"

namespace {

using Edges = std::vector<EdgeConstraint>;

/// Cut edges around the points in list order, i → i + 1, closing the loop.
Edges Loop(int count, bool reversed = false) {
    Edges edges;
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        edges.push_back(reversed ? EdgeConstraint(next, i) : EdgeConstraint(i, next));
    }
    return edges;
}

std::set<std::pair<int, int>> UndirectedEdges(const std::vector<int32_t>& triangles) {
    std::set<std::pair<int, int>> edges;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const int a = triangles[t + size_t(k)], b = triangles[t + size_t((k + 1) % 3)];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    }
    return edges;
}

// A square whose plane coordinates are (x, -y): listed so that its loop runs
// clockwise in the plane.
const auto SQUARE = PlanePoints({{1, 0}, {0, 0}, {0, 1}, {1, 1}});

TEST(ConstrainedTriangulatorTest, ClockwiseSquareKeepsItsTwoTriangles) {
    const Edges clockwise = {{1, 0}, {0, 3}, {3, 2}, {2, 1}};
    ConstrainedTriangulator triangulator(SQUARE, clockwise, PLANE_NORMAL);
    const auto triangles = triangulator.Triangulate();
    ASSERT_EQ(triangles.size(), 6u);
    EXPECT_EQ(triangles, Triangulator(SQUARE, PLANE_NORMAL).Triangulate());  // no swap needed
}

TEST(ConstrainedTriangulatorTest, CounterClockwiseSquareKeepsNothing) {
    const Edges counterClockwise = {{0, 1}, {3, 0}, {2, 3}, {1, 2}};
    EXPECT_TRUE(ConstrainedTriangulator(SQUARE, counterClockwise, PLANE_NORMAL).Triangulate().empty());
}

TEST(ConstrainedTriangulatorTest, NoConstraintsGiveThePlainResult) {
    const auto points = PlanePoints({{0, 0}, {3, 0}, {3, 2}, {1, 1}, {0, 2}, {2, 0.5f}});
    EXPECT_EQ(ConstrainedTriangulator(points, {}, PLANE_NORMAL).Triangulate(),
              Triangulator(points, PLANE_NORMAL).Triangulate());
}

TEST(ConstrainedTriangulatorTest, ConstraintFromAPointToItselfIsIgnored) {
    Edges edges = {{1, 0}, {0, 3}, {2, 2}, {3, 2}, {2, 1}};
    EXPECT_EQ(ConstrainedTriangulator(SQUARE, edges, PLANE_NORMAL).Triangulate().size(), 6u);
}

TEST(ConstrainedTriangulatorTest, LShapedCapForcesItsEdgesAndDropsTheNotch) {
    // The footprint x, y ∈ [0, 2] minus the notch x, y > 0.2, with extra points
    // on its sides; listed counter-clockwise in x, y, which is clockwise in the
    // plane (the first axis runs along -x). The plain Delaunay triangulation
    // crosses the boundary near the reflex corner (0.2, 0.2).
    const auto points = PlanePoints({{0, 0},
                                     {2, 0},
                                     {2, 0.2f},
                                     {1.4f, 0.2f},
                                     {0.2f, 0.2f},
                                     {0.2f, 2},
                                     {0.05f, 2},
                                     {0, 2},
                                     {0, 0.5f}});
    const int count = int(points.size());
    const auto plainEdges = UndirectedEdges(Triangulator(points, PLANE_NORMAL).Triangulate());
    int crossedInPlain = 0;
    for (const EdgeConstraint& e : Loop(count)) {
        crossedInPlain += !plainEdges.count({std::min(e.v1, e.v2), std::max(e.v1, e.v2)});
    }
    ASSERT_GT(crossedInPlain, 0);

    const auto triangles = ConstrainedTriangulator(points, Loop(count), PLANE_NORMAL).Triangulate();
    const auto edges = UndirectedEdges(triangles);
    for (const EdgeConstraint& e : Loop(count)) {
        EXPECT_TRUE(edges.count({std::min(e.v1, e.v2), std::max(e.v1, e.v2)})) << e.ToString();
    }
    EXPECT_EQ(int(triangles.size()), 3 * (count - 2));
    float area = 0.0f;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const glm::vec3 a = points[size_t(triangles[t])].position;
        const glm::vec3 b = points[size_t(triangles[t + 1])].position;
        const glm::vec3 c = points[size_t(triangles[t + 2])].position;
        area += 0.5f * std::abs(glm::cross(b - a, c - a).z);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_FALSE(centre.x > 0.2f && centre.y > 0.2f) << "triangle " << t / 3 << " in the notch";
    }
    EXPECT_NEAR(area, 2 * 0.2f + 1.8f * 0.2f, 1e-5f);
}

TEST(ConstrainedTriangulatorTest, WalkThroughAnotherPointWarnsAndKeepsGoing) {
    // The cut edge 6→5 runs from (2, 2) to (0, 0) straight through point 4 at
    // (1, 1): its walk finds no triangle to leave through and stops early.
    std::vector<std::string> lines;
    const auto previous = FractureLog::SetSink(
        [&](FractureLogLevel level, std::string_view line) {
            if (level == FractureLogLevel::Warning) lines.emplace_back(line);
        });
    const auto points = PlanePoints({{3, 2}, {1, 0}, {0, 2}, {0, 1}, {1, 1}, {0, 0}, {2, 2}});
    const auto triangles = ConstrainedTriangulator(points, {{6, 5}}, PLANE_NORMAL).Triangulate();
    FractureLog::SetSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"Failed to find final triangle, exiting early."});
    for (int32_t index : triangles) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 7);
    }
}

TEST(ConstrainedTriangulatorTest, WallCutBesideAWindowBoxKeepsEveryCutEdge) {
    // A cap of the two-storey house (Level 7, "house-two 1", its last cut): the
    // wall's long cut edge 4→3 runs 2 cm from the cut through a window box, and
    // two of the box's cap points (9 and 10) lie 0.07 mm apart, under the
    // coincidence distance once the 8.6 m cap is normalised. Taken for one
    // point, they made both quadrilaterals left on the wall's edge look
    // concave; the edge stayed out and the cap bridged the gap to the box.
    const std::vector<MeshVertex> points = [] {
        const std::vector<glm::vec3> positions = {
        {3.43206167f, 0.0f, 1.96443164f}, {3.5f, 0.0f, 1.93292689f},
        {3.5f, 0.0671950281f, 1.86985767f}, {3.5f, 0.622771502f, 1.34839427f},
        {3.5f, 5.25562811f, -3.0f}, {3.23388338f, 5.38710642f, -3.0f},
        {2.64198732f, 5.67953968f, -3.0f}, {1.04532146f, 6.46839237f, -3.0f},
        {3.51999998f, 1.0f, 0.98505348f}, {3.51999998f, 1.01906538f, 0.967158794f},
        {3.51999998f, 1.01911628f, 0.967110991f}, {3.51999998f, 1.0373466f, 0.949999988f},
        {3.57999992f, 1.00770283f, 0.949999988f}, {3.57999992f, 1.0f, 0.957229912f},
        {3.52226686f, 1.0f, 0.984002292f}, {3.52217627f, 1.03627133f, 0.949999988f},
        {3.51999998f, 3.69999981f, -1.5491631f}, {3.51999998f, 3.86362267f, -1.70273924f},
        {3.51999998f, 4.02051687f, -1.8499999f}, {3.57999992f, 3.9908731f, -1.8499999f},
        {3.57999992f, 3.69999981f, -1.57698655f}, {3.53945422f, 3.69999981f, -1.55818462f},
        {3.53867722f, 4.01128912f, -1.8499999f}, {0.598915458f, 5.33151531f, -1.72591865f},
        {0.331846714f, 4.65136337f, -0.963681638f}, {2.74934316f, 1.02430677f, 1.31961274f},
        {2.05802441f, 2.061517f, 0.666670918f}, {3.00137901f, 0.646168232f, 1.55765736f},
        {3.22640991f, 0.308546424f, 1.77019644f}, {0.665475368f, 4.15080833f, -0.648573756f},
        {0.564926505f, 4.30166531f, -0.743540943f}, {0.335540891f, 4.64582062f, -0.96019274f},
        };
        return std::vector<MeshVertex>(positions.begin(), positions.end());
    }();
    const Edges cutEdges = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {6, 5}, {7, 6}, {5, 4}, {8, 9}, {10, 11}, {9, 10}, {12, 13}, {13, 14}, {14, 8}, {11, 15}, {15, 12}, {16, 17}, {17, 18}, {19, 20}, {21, 16}, {20, 21}, {18, 22}, {22, 19}, {23, 7}, {24, 23}, {25, 26}, {27, 25}, {0, 28}, {28, 27}, {26, 29}, {29, 30}, {31, 24}, {30, 31}};
    const glm::vec3 normal{-0.349394441f, -0.707187176f, -0.753449917f};
    const auto triangles = ConstrainedTriangulator(points, cutEdges, normal).Triangulate();

    // A closed cap: every cut edge borders one kept triangle in its own
    // direction, and every other edge of a kept triangle is shared with another.
    std::multiset<std::pair<int, int>> directed;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k)
            directed.insert({triangles[t + size_t(k)], triangles[t + size_t((k + 1) % 3)]});
    }
    std::set<std::pair<int, int>> border;
    for (const auto& [a, b] : directed) {
        if (!directed.count({b, a})) border.insert({a, b});
    }
    std::set<std::pair<int, int>> expected;
    for (const EdgeConstraint& e : cutEdges) expected.insert({e.v1, e.v2});
    EXPECT_EQ(border, expected);
    EXPECT_EQ(triangles.size(), 3u * 26u);  // three loops of 17, 8 and 7 points: 15 + 6 + 5
}

}  // namespace
