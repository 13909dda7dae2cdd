/*
 * Checks VertexPath without a scene: control points, a closed flag, a spacing and a placement
 * matrix go into the constructor, and the tests query the finished path by distance or by
 * position. The shared shapes are a straight line, where distance equals x, a near circle of known
 * length, and an S-curve with uneven handles. Between them they cover distances outside the path,
 * even spacing, the way back from a point to its distance, and input too short for a segment.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math.h"
#include "platform/path/vertex_path.h"

namespace {

using namespace engine;

const Matrix4 kIdentity{1.0f};

/// A straight open path from (0, 0, 0) to (10, 0, 0).
VertexPath Straight(float spacing = 0.1f) {
    // The handles are not at the thirds, so even here the curve parameter is not proportional to
    // distance: a quarter of the way in parameter is x = 2.41, not 2.5.
    return VertexPath({{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}}, false, spacing, kIdentity);
}

/// A closed loop of four anchors approximating a circle of radius r in the xz plane.
std::vector<Vector3> CirclePoints(float r) {
    const float k = 0.5522847f * r;  // handle length of the usual four-arc circle
    // Each anchor is followed by its outgoing handle and the incoming handle of the next anchor.
    // The last handle, (r, 0, -k), leads back into the first anchor, which is not repeated.
    return {{r, 0, 0},  {r, 0, k},   {k, 0, r},  {0, 0, r},  {-k, 0, r}, {-r, 0, k},
            {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
}

/// An S-shaped open path with uneven handles, so the curve parameter is far from arc length.
std::vector<Vector3> SCurvePoints() {
    // The handles around the middle anchor (6, 2, 8) lie at equal and opposite offsets of (4, 2,
    // 2), so the segments join without a corner that would shorten the straight gap between two
    // vertices.
    return {{0, 0, 0}, {8, 0, 0}, {2, 0, 6}, {6, 2, 8}, {10, 4, 10}, {14, 0, 4}, {20, 0, 0}};
}

TEST(VertexPathTest, DistanceBeyondTheEndFollowsTheEndInstruction) {
    const VertexPath path = Straight();
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    struct Case {
        const char* name;
        float distance;
        EndOfPathInstruction end;
        float x;
    };
    // With length 10, Loop adds or removes whole lengths: 43.5 - 40 = 3.5 and -1 + 10 = 9. Reverse
    // has a period of 20, there and back: 12 is 2 back from the end, and 21 is 1 into the second
    // round.
    const Case cases[] = {
        {"loop past the end", 12.0f, EndOfPathInstruction::Loop, 2.0f},
        {"loop several lengths on", 43.5f, EndOfPathInstruction::Loop, 3.5f},
        {"loop before the start", -1.0f, EndOfPathInstruction::Loop, 9.0f},
        {"reverse past the end", 12.0f, EndOfPathInstruction::Reverse, 8.0f},
        {"reverse twice round", 21.0f, EndOfPathInstruction::Reverse, 1.0f},
        {"stop past the end", 12.0f, EndOfPathInstruction::Stop, 10.0f},
        {"stop before the start", -3.0f, EndOfPathInstruction::Stop, 0.0f},
        {"inside", 6.25f, EndOfPathInstruction::Stop, 6.25f},
    };
    for (const Case& c : cases) {
        const Vector3 p = path.GetPointAtDistance(c.distance, c.end);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << c.name;
        EXPECT_EQ(p.y, 0.0f) << c.name;
    }
}

TEST(VertexPathTest, ClosedLoopHasTheLengthOfItsCurveAndWrapsSmoothly) {
    const float r = 5.0f;
    const VertexPath circle(CirclePoints(r), true, 0.05f, kIdentity);
    EXPECT_NEAR(circle.Length(), 2.0f * Mathf::PI * r, 2.0f * Mathf::PI * r * 1e-3f);
    // The closing vertex equals the first one exactly, so there is no gap at the seam.
    EXPECT_EQ(circle.GetPoint(0), circle.GetPoint(circle.NumPoints() - 1));
    for (float d : {0.0f, 3.3f, 17.0f}) {
        const Vector3 a = circle.GetPointAtDistance(d);
        const Vector3 b = circle.GetPointAtDistance(d + circle.Length());
        EXPECT_LT(Vec3::Distance(a, b), 1e-3f) << d;
        EXPECT_NEAR(Vec3::Magnitude(a), r, 2e-3f * r) << d;
    }
    // Heading round the loop, the direction is the tangent: at (r, 0, 0) it points along +z.
    EXPECT_GT(glm::dot(circle.GetDirectionAtDistance(0.01f), Vec3::forward), 0.999f);
    EXPECT_GT(glm::dot(circle.GetDirectionAtDistance(circle.Length() - 0.01f), Vec3::forward), 0.999f);
}

TEST(VertexPathTest, VerticesAreEvenlySpacedAlongTheCurve) {
    for (float spacing : {0.05f, 0.1f, 0.5f}) {
        SCOPED_TRACE(spacing);
        const VertexPath path(SCurvePoints(), false, spacing, kIdentity);
        ASSERT_GT(path.NumPoints(), 10);
        // The last gap is left out here because it takes what remains of the length: it may be
        // shorter than the spacing, and is checked separately below.
        for (int i = 1; i + 1 < path.NumPoints(); ++i) {
            const float gap = Vec3::Distance(path.GetPoint(i), path.GetPoint(i - 1));
            ASSERT_NEAR(gap, spacing, spacing * 0.01f) << "between vertices " << i - 1 << " and " << i;
        }
        const float last = Vec3::Distance(path.GetPoint(path.NumPoints() - 1), path.GetPoint(path.NumPoints() - 2));
        EXPECT_LE(last, spacing * 1.01f);
        EXPECT_EQ(path.GetPoint(path.NumPoints() - 1), Vector3(20, 0, 0));
    }
}

TEST(VertexPathTest, ClosestDistanceOfAPointOnThePathIsItsDistance) {
    const VertexPath path(SCurvePoints(), false, 0.1f, kIdentity);
    // Steps of a 37th of the length do not line up with the vertices, so points between them are
    // tried too.
    for (float d = 0.0f; d <= path.Length(); d += path.Length() / 37.0f) {
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d)), d, 1e-3f) << d;
    }
    // Off the path, the nearest path point: beside the straight path, the foot of the perpendicular.
    const VertexPath straight = Straight();
    EXPECT_NEAR(straight.GetClosestDistanceAlongPath({4.2f, 3.0f, -1.0f}), 4.2f, 1e-3f);
    EXPECT_NEAR(straight.GetClosestDistanceAlongPath({-5.0f, 0.0f, 0.0f}), 0.0f, 1e-6f);
    EXPECT_NEAR(straight.GetClosestDistanceAlongPath({15.0f, 1.0f, 0.0f}), 10.0f, 1e-3f);
    EXPECT_LT(Vec3::Distance(straight.GetClosestPointOnPath({4.2f, 3.0f, 0.0f}), {4.2f, 0, 0}), 1e-3f);
}

TEST(VertexPathTest, ThePlacementMatrixPutsThePathInTheWorld) {
    // The rotation applies first, then the shift: (4, 0, 0) turns into (0, 0, -4) and moves to (0,
    // 0, 1). In the other order the offset would be turned as well.
    const Matrix4 placement = glm::translate(Matrix4(1.0f), Vector3(0, 0, 5)) *
                              glm::mat4_cast(Quat::Euler(0, 90, 0));
    const VertexPath path({{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}}, false, 0.1f, placement);
    EXPECT_LT(Vec3::Distance(path.GetPointAtDistance(0.0f), {0, 0, 5}), 1e-4f);
    EXPECT_LT(Vec3::Distance(path.GetPointAtDistance(4.0f), {0, 0, 1}), 1e-3f);  // local +x is world −z
    EXPECT_LT(Quat::Angle(path.GetRotationAtDistance(4.0f), Quat::LookRotation(Vec3::back)), 0.01f);
}

TEST(VertexPathTest, PathsWithoutAWholeSegmentAnswerSafely) {
    const VertexPath none({}, false, 0.1f, glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)));
    EXPECT_EQ(none.Length(), 0.0f);
    EXPECT_EQ(none.GetPointAtDistance(5.0f), Vector3(1, 2, 3));  // the path's origin
    EXPECT_EQ(none.GetClosestDistanceAlongPath({9, 9, 9}), 0.0f);
    EXPECT_EQ(none.GetDirectionAtDistance(1.0f), Vec3::forward);

    // Two points are less than a segment, so the path shrinks to its first anchor whatever the
    // distance.
    const VertexPath oneAnchor({{4, 0, 0}, {5, 0, 0}}, false, 0.1f, kIdentity);
    EXPECT_EQ(oneAnchor.GetPointAtDistance(1.0f), Vector3(4, 0, 0));

    const VertexPath tinySpacing({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false, 0.0f, kIdentity);
    EXPECT_NEAR(tinySpacing.Length(), 3.0f, 1e-3f);  // a spacing of 0 falls back to the smallest one
}

}  // namespace
