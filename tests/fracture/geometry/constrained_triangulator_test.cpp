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

}  // namespace
