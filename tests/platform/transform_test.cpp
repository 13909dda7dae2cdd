/*
 * Checks rotations, world and local poses, and child lookup on objects made in a test scene. Most
 * checks write one form of a pose and read back another, such as Euler angles after a wrap or a
 * world position through two parents, and compare within a tolerance. The expected vectors rest on
 * left-handed axes with y up and z forward.
 */
#include "platform/transform.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Compares each component by absolute difference. A failure is reported at these lines, not at the
// caller's, which is why the table loop below adds a trace.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        const char* name;
        Vector3 written;
        Vector3 read;
    };
    // Angles come back wrapped by whole turns: -10 + 360 = 350 and 370 - 360 = 10. Pitch stays
    // short of 90, where yaw and roll share an axis and a rotation has no single reading.
    const Case cases[] = {
        {"negative roll", {0, 0, -10}, {0, 0, 350}},
        {"negative yaw", {0, -90, 0}, {0, 270, 0}},
        {"mixed", {30, 45, 60}, {30, 45, 60}},
        {"beyond 360", {0, 370, 0}, {0, 10, 0}},
        {"pitch down", {80, 0, 0}, {80, 0, 0}},
    };
    GameObject& object = Scene().CreateObject("rotated");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object.transform().SetLocalEulerAngles(c.written);
        ExpectNear(object.transform().LocalEulerAngles(), c.read, 2e-3f);
    }
}

TEST_F(TransformTest, EulerOrderIsZThenXThenY) {
    // Roll 90 about z, then pitch 90 about x, then yaw 90 about y: the right
    // axis goes to up (roll), then to forward (pitch), then to right (yaw).
    const Quaternion q = Quat::Euler(90, 90, 90);
    // The order tells: turning about x, then y, then z would send right to (0, 0, -1) instead.
    ExpectNear(q * Vec3::right, {1, 0, 0});
    // Forward (0,0,1): roll leaves it, pitch 90 turns it down to (0,-1,0), yaw leaves it.
    ExpectNear(q * Vec3::forward, {0, -1, 0});
    // Yaw alone turns forward toward +x (left-handed, y up).
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, {1, 0, 0});
}

TEST_F(TransformTest, WorldLocalRoundTripThroughThreeLevels) {
    GameObject& root = Scene().CreateObject("root");
    GameObject& middle = Scene().CreateObject("middle", &root.transform());
    GameObject& leaf = Scene().CreateObject("leaf", &middle.transform());
    root.transform().SetLocalPosition({10, 0, 0});
    root.transform().SetLocalEulerAngles({0, 90, 0});
    // Equal on the three axes on purpose: an uneven scale above a rotated child shears it, and a
    // position, rotation and scale cannot hold that pose.
    root.transform().SetLocalScale({2, 2, 2});
    // Scaled by 2 this is (0, 10, 2), and the root's yaw turns it to (2, 10, 0) before the offset.
    middle.transform().SetLocalPosition({0, 5, 1});
    middle.transform().SetLocalEulerAngles({30, 0, 0});
    leaf.transform().SetLocalPosition({1, 1, 1});

    // Root yaw 90 turns local +z into world +x; scale 2; then offset 10 in x.
    ExpectNear(middle.transform().Position(), {12, 10, 0});

    const Vector3 world{3, -4, 7};
    leaf.transform().SetPosition(world);
    ExpectNear(leaf.transform().Position(), world);
    ExpectNear(leaf.transform().TransformPoint(leaf.transform().InverseTransformPoint({1, 2, 3})),
               {1, 2, 3});

    const Quaternion rotation = Quat::Euler(10, 20, 30);
    leaf.transform().SetRotation(rotation);
    // Measured as an angle because q and -q are the same rotation, so comparing components could
    // fail on equal poses.
    EXPECT_LT(Quat::Angle(leaf.transform().Rotation(), rotation), 0.01f);

    // Re-parenting keeps the world pose by default.
    const Vector3 before = leaf.transform().Position();
    leaf.transform().SetParent(nullptr);
    ExpectNear(leaf.transform().Position(), before, 1e-3f);
    EXPECT_EQ(leaf.transform().Parent(), nullptr);
}

TEST_F(TransformTest, LookRotationAgreesWithAxes) {
    GameObject& object = Scene().CreateObject("looker");
    const Vector3 direction = Vec3::Normalize({1, 2, 3});
    object.transform().SetRotation(Quat::LookRotation(direction, Vec3::up));
    ExpectNear(object.transform().Forward(), direction);
    EXPECT_NEAR(glm::dot(object.transform().Up(), object.transform().Forward()), 0.0f, 1e-5f);
    // The up passed in is only a hint: the result is tilted to stand square to forward but must
    // stay on the upper side.
    EXPECT_GT(object.transform().Up().y, 0.0f);
    ExpectNear(object.transform().Right(),
               glm::cross(object.transform().Up(), object.transform().Forward()));

    object.transform().SetPosition({0, 0, 0});
    // Takes a point, not a direction; from the origin the two coincide.
    object.transform().LookAt(Vector3{0, 0, -5});
    ExpectNear(object.transform().Forward(), {0, 0, -1});
}

TEST_F(TransformTest, FindsChildrenByPathAndKeepsSiblingOrder) {
    GameObject& truck = Scene().CreateObject("Truck");
    GameObject& gun = Scene().CreateObject("Gun", &truck.transform());
    GameObject& barrel = Scene().CreateObject("Barrel", &gun.transform());
    GameObject& wheel = Scene().CreateObject("Wheel", &truck.transform());
    EXPECT_EQ(truck.transform().Find("Gun/Barrel"), &barrel.transform());
    EXPECT_EQ(truck.transform().Find("Gun/Nothing"), nullptr);
    EXPECT_EQ(wheel.transform().GetSiblingIndex(), 1);
    wheel.transform().SetAsFirstSibling();
    EXPECT_EQ(truck.transform().GetChild(0), &wheel.transform());
    EXPECT_EQ(Scene().Find("Truck/Gun/Barrel"), &barrel);
    // A bare name is found at any depth, here two levels below the root.
    EXPECT_EQ(Scene().Find("Barrel"), &barrel);
}

}  // namespace
