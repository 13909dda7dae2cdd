#include "fracture/geometry/triangulator.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "fracture/geometry/seeded_random.h"
#include "tests/fracture/geometry/triangulation_fixtures.h"

namespace {

/// Opens the steps of the triangulation to the tests.
class TriangulatorProbe : public Triangulator {
public:
    using Triangulator::SwapTest;
    using Triangulator::Triangulator;

    std::vector<TriangulationPoint> InsertionOrder() {
        AddSuperTriangle();
        NormalizeCoordinates();
        return SortPointsIntoBins();
    }

    /// Triangulates with the last input point moved outside the enclosing
    /// triangle, so that its walk leaves the table and it is never inserted.
    std::vector<int32_t> TriangulateWithLastPointLost() {
        AddSuperTriangle();
        NormalizeCoordinates();
        points[size_t(N) - 1].coords = {150.0f, 150.0f};
        ComputeTriangulation();
        DiscardTrianglesWithSuperTriangleVertices();
        return CollectTriangles();
    }
};

TEST(TriangulatorTest, FewerThanThreePointsGiveNothing) {
    EXPECT_TRUE(Triangulator(PlanePoints({{0, 0}, {1, 0}}), PLANE_NORMAL).Triangulate().empty());
    EXPECT_TRUE(Triangulator({}, PLANE_NORMAL).Triangulate().empty());
}

TEST(TriangulatorTest, ThreePointsGiveOneClockwiseTriangle) {
    Triangulator triangulator(PlanePoints({{0, 0}, {2, 0}, {1, 3}}), PLANE_NORMAL);
    const auto triangles = triangulator.Triangulate();
    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(std::set<int32_t>(triangles.begin(), triangles.end()), (std::set<int32_t>{0, 1, 2}));
    EXPECT_LT(PlaneArea(triangulator, triangles[0], triangles[1], triangles[2]), 0.0f);
}

TEST(TriangulatorTest, SquareGivesTwoClockwiseTrianglesCoveringIt) {
    Triangulator triangulator(PlanePoints({{1, 0}, {0, 0}, {0, 1}, {1, 1}}), PLANE_NORMAL);
    const auto triangles = triangulator.Triangulate();
    ASSERT_EQ(triangles.size(), 6u);
    float area = 0.0f;
    for (size_t i = 0; i < 6; i += 3) {
        const float a = PlaneArea(triangulator, triangles[i], triangles[i + 1], triangles[i + 2]);
        EXPECT_LT(a, 0.0f);
        area -= a;
    }
    EXPECT_FLOAT_EQ(area, 1.0f);
    EXPECT_FLOAT_EQ(triangulator.NormalizationScaleFactor(), 1.0f);
}

TEST(TriangulatorTest, SwapTestKeepsRightAnglesAndFlipsObtuseOnes) {
    // Both diagonals of a square see right angles (cosines exactly 0).
    TriangulatorProbe square(PlanePoints({{1, 0}, {0, 0}, {0, 1}, {1, 1}}), PLANE_NORMAL);
    square.InsertionOrder();
    EXPECT_FALSE(square.SwapTest(0, 2, 1, 3));
    EXPECT_FALSE(square.SwapTest(1, 3, 0, 2));

    // A flat rhombus: the long diagonal 0–1 sees obtuse angles at 2 and 3.
    TriangulatorProbe rhombus(PlanePoints({{4, 0}, {0, 0}, {2, 1}, {2, -1}}), PLANE_NORMAL);
    rhombus.InsertionOrder();
    EXPECT_TRUE(rhombus.SwapTest(0, 1, 2, 3));
    EXPECT_FALSE(rhombus.SwapTest(2, 3, 0, 1));
}

std::vector<MeshVertex> RandomPlanePoints(int count, uint64_t seed) {
    SeededRandom random{seed};
    std::vector<MeshVertex> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(glm::vec3(random.Range(0, 1), random.Range(0, 1), 0));
    }
    return points;
}

TEST(TriangulatorTest, FiveOrFewerPointsKeepTheirOrderSixUseFourBins) {
    TriangulatorProbe five(RandomPlanePoints(5, 1), PLANE_NORMAL);
    const auto fiveOrder = five.InsertionOrder();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fiveOrder[size_t(i)].index, i);

    TriangulatorProbe six(RandomPlanePoints(6, 2), PLANE_NORMAL);
    const auto sixOrder = six.InsertionOrder();
    ASSERT_EQ(sixOrder.size(), 9u);  // the three enclosing corners follow
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT(sixOrder[size_t(i)].bin, 4);
        if (i > 0) {
            EXPECT_LE(sixOrder[size_t(i) - 1].bin, sixOrder[size_t(i)].bin);
        }
    }
    EXPECT_EQ(sixOrder[6].index, 6);
}

TEST(TriangulatorTest, TheFarCornerOfAnEightyOnePointSetLandsInTheLastBin) {
    // 81 points: n = 3 bins a side; the point at normalised (1, 1) is in row 2,
    // column 2, bin 2·3 + 2 = 8.
    auto points = PlanePoints({{1, 0.5f}, {0, 0.5f}});  // first plane axis +x
    for (const MeshVertex& v : RandomPlanePoints(77, 3)) points.push_back(v);
    points.emplace_back(glm::vec3(0, 1, 0));  // plane coordinates (x, -y): smallest in both
    points.emplace_back(glm::vec3(1, 0, 0));  // and largest in both
    TriangulatorProbe probe(points, PLANE_NORMAL);
    const auto order = probe.InsertionOrder();
    EXPECT_EQ(probe.Point(80).coords, glm::vec2(1, 1));
    EXPECT_EQ(probe.Point(80).bin, 8);
    EXPECT_EQ(order[80].index, 80);  // the last bin comes last
}

TEST(TriangulatorTest, RandomPointsGiveADelaunayTriangulationOfAllOfThem) {
    const auto input = RandomPlanePoints(300, 11);
    Triangulator triangulator(input, PLANE_NORMAL);
    const auto triangles = triangulator.Triangulate();
    std::set<int32_t> used(triangles.begin(), triangles.end());
    EXPECT_EQ(used.size(), input.size());
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const glm::vec2 a = triangulator.Point(triangles[t]).coords;
        const glm::vec2 b = triangulator.Point(triangles[t + 1]).coords;
        const glm::vec2 c = triangulator.Point(triangles[t + 2]).coords;
        EXPECT_LT(PlaneArea(triangulator, triangles[t], triangles[t + 1], triangles[t + 2]), 0.0f);
        // No point strictly inside the circumcircle (in double, with a margin).
        for (size_t i = 0; i < input.size(); ++i) {
            const glm::dvec2 p(triangulator.Point(int32_t(i)).coords);
            const glm::dvec2 da = glm::dvec2(a) - p, db = glm::dvec2(b) - p, dc = glm::dvec2(c) - p;
            const double det = (da.x * da.x + da.y * da.y) * (db.x * dc.y - dc.x * db.y) -
                               (db.x * db.x + db.y * db.y) * (da.x * dc.y - dc.x * da.y) +
                               (dc.x * dc.x + dc.y * dc.y) * (da.x * db.y - db.x * da.y);
            // Clockwise triangles: a point inside gives a negative determinant.
            EXPECT_GT(det, -1e-9) << "point " << i << " inside triangle " << t / 3;
        }
    }
}

TEST(TriangulatorTest, RowsOfALostPointAreNotEmitted) {
    // The last point's walk leaves the table; its two rows stay unfilled and must
    // not come out as degenerate triangles on point 0.
    TriangulatorProbe probe(PlanePoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}),
                            PLANE_NORMAL);
    const auto triangles = probe.TriangulateWithLastPointLost();
    ASSERT_EQ(triangles.size(), 6u);
    for (size_t t = 0; t < triangles.size(); t += 3) {
        EXPECT_LT(PlaneArea(probe, triangles[t], triangles[t + 1], triangles[t + 2]), 0.0f);
        EXPECT_EQ(std::count(triangles.begin(), triangles.end(), 4), 0);
    }
}

}  // namespace
