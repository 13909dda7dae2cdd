/*
 * Pins down the tolerances and edge cases of the geometric predicates: what counts as coinciding,
 * touching, right of a line or above a plane. Boundary cases have a fixed answer here, which the
 * triangulation and slicing code can build on.
 */
#include "fracture/geometry/math_utils.h"

#include <gtest/gtest.h>

namespace {

using MathUtils::IsQuadConvex;
using MathUtils::LinesIntersect;

TEST(MathUtilsTest, CoincidenceAndNormalisationBounds) {
    EXPECT_TRUE(MathUtils::Coincide(glm::vec3(0), glm::vec3(9e-6f, 0, 0)));
    EXPECT_FALSE(MathUtils::Coincide(glm::vec3(0), glm::vec3(1.1e-5f, 0, 0)));
    EXPECT_EQ(MathUtils::Normalize({0, 3, 4}), glm::vec3(0, 0.6f, 0.8f));
    // A vector this short has no usable direction and becomes zero instead of being scaled up to
    // unit length.
    EXPECT_EQ(MathUtils::Normalize({0, 1e-5f, 0}), glm::vec3(0));
}

TEST(MathUtilsTest, SegmentsSharingAnEndPointDoNotIntersectButTheirQuadIsConvex) {
    const glm::vec2 a(0, 0), b(1, 0), c(1, 1);
    EXPECT_FALSE(LinesIntersect(a, b, b, c));
    EXPECT_TRUE(IsQuadConvex(a, b, b, c));
}

TEST(MathUtilsTest, CrossingTouchingAndOverlappingSegmentsIntersect) {
    EXPECT_TRUE(LinesIntersect({0, 0}, {1, 1}, {0, 1}, {1, 0}));
    EXPECT_TRUE(LinesIntersect({0, 0}, {2, 0}, {1, 0}, {1, 1}));  // touching
    EXPECT_TRUE(LinesIntersect({0, 0}, {2, 0}, {1, 0}, {3, 0}));  // collinear, overlapping
    // The second segment would meet the diagonal at (0.8, 0.8), twice its own length from its
    // start.
    EXPECT_FALSE(LinesIntersect({0, 0}, {1, 1}, {0, 1}, {0.4f, 0.9f}));
}

TEST(MathUtilsTest, PointOnTheLineCountsAsOnTheRight) {
    EXPECT_TRUE(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, {0.5f, -1}));
    EXPECT_TRUE(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, {2, 0}));
    EXPECT_FALSE(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, {0.5f, 1}));
}

TEST(MathUtilsTest, LinePlaneIntersection) {
    glm::vec3 x;
    float s;
    ASSERT_TRUE(MathUtils::LinePlaneIntersection({0, -1, 0}, {0, 3, 0}, {0, 2, 0}, {5, 0, 5}, x, s));
    // The segment climbs from y = -1 to 3 and meets y = 0 after 1 of 4 units. The normal's length
    // of 2 does not scale s.
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_EQ(x, glm::vec3(0));

    // Beyond the segment: false, with s still written.
    EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, 1, 0}, {0, 3, 0}, {0, 1, 0}, {0, 0, 0}, x, s));
    // (0 - 1) / (3 - 1) = -0.5: a negative s means the plane lies behind the segment's start.
    EXPECT_FLOAT_EQ(s, -0.5f);
    EXPECT_EQ(x, glm::vec3(0));
    // Coinciding end points, zero normal, parallel segment.
    EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, -1, 0}, {0, -1, 1e-6f}, {0, 1, 0}, {}, x, s));
    EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, -1, 0}, {0, 1, 0}, {0, 0, 0}, {}, x, s));
    EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, x, s));
}

TEST(MathUtilsTest, PointsOnThePlaneAreAbove) {
    EXPECT_TRUE(Vector3Extensions::IsAbovePlane({3, 0, 3}, {0, 1, 0}, {0, 0, 0}));
    // The test has no tolerance: even 1e-7 under the plane is below.
    EXPECT_FALSE(Vector3Extensions::IsAbovePlane({0, -1e-7f, 0}, {0, 1, 0}, {0, 0, 0}));
    // With a zero normal the signed distance is 0 for every point, so all of them count as above.
    EXPECT_TRUE(Vector3Extensions::IsAbovePlane({0, -5, 0}, {0, 0, 0}, {0, 0, 0}));
}

}  // namespace
