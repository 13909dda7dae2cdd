/*
 * Checks that a virtual camera rig eases the scene's main camera toward a pose set by a target and
 * an offset. The fixture places the target, the camera and the rig on separate objects. The tests
 * then move or turn the target, step frames and measure how far the camera is from the pose the
 * rig wants. Expected distances come from exponential decay with the rig's damping time.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/camera/virtual_camera.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class VirtualCameraTest : public testsupport::EngineTest {
protected:
    VirtualCameraTest()
        : target(Scene().CreateObject("truck").transform()),
          camera(Scene().CreateObject("camera").transform()),
          rig(*Scene().CreateObject("driving").AddComponent<VirtualCamera>()) {
        camera.gameObject().SetTag("MainCamera");
        camera.gameObject().AddComponent<Camera>();
        // The wanted pose is (0, 7, -13), so the camera starts about 24.9 units away and has a gap
        // to close.
        camera.SetPosition({20.0f, 0.0f, 0.0f});
        rig.follow = &target;
        rig.followOffset = {0.0f, 7.0f, -13.0f};
        rig.lookAtOffset = {0.0f, 2.0f, 0.0f};
        rig.positionDamping = 0.35f;
        rig.rotationDamping = 0.25f;
    }

    float DistanceToPose() const {
        return Vec3::Distance(camera.Position(), rig.DesiredPosition());
    }

    // The scene owns these objects. Once a test destroys one, its reference must not be used
    // again.
    Transform& target;
    Transform& camera;
    VirtualCamera& rig;
};

TEST_F(VirtualCameraTest, EasesBehindAndAboveItsTargetLookingAtIt) {
    const float start = DistanceToPose();
    StepFrames(1);
    // One frame covers 1 − e^(−dt/0.35) of the way: no jump on enabling.
    const float expected = start * std::exp(-(1.0f / 60.0f) / 0.35f);
    EXPECT_NEAR(DistanceToPose(), expected, 1e-3f * start);
    // Four seconds are over eleven damping times, which shrinks the gap to about 0.0003.
    StepSeconds(4.0);
    EXPECT_LT(DistanceToPose(), 1e-3f);
    EXPECT_NEAR(camera.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(camera.Position().y, 7.0f, 1e-3f);
    EXPECT_NEAR(camera.Position().z, -13.0f, 1e-3f);
    const Vector3 toLookAt = Vec3::Normalize(Vector3{0.0f, 2.0f, 0.0f} - camera.Position());
    EXPECT_GT(glm::dot(camera.Forward(), toLookAt), 0.9999f);
}

TEST_F(VirtualCameraTest, TheOffsetTurnsWithTheTargetsHeadingButNotItsPitch) {
    target.SetRotation(Quat::Euler(20.0f, 90.0f, 10.0f));  // facing +x, nose up, rolled
    StepSeconds(4.0);
    // Behind a target facing +x is −x; pitch and roll are ignored.
    EXPECT_NEAR(camera.Position().x, -13.0f, 1e-3f);
    EXPECT_NEAR(camera.Position().y, 7.0f, 1e-3f);
    EXPECT_NEAR(camera.Position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(camera.Right().y, 0.0f, 1e-4f);  // the view stays level
}

TEST_F(VirtualCameraTest, ItLagsBehindAMovingTargetAndCatchesUpWhenItStops) {
    // Snapping first removes the starting gap, so what is measured below is the lag from the
    // movement alone.
    rig.SnapToTarget();
    // 120 frames are two seconds, over five damping times, enough for the lag to settle. Easing in
    // whole frames gives about 3.4 instead of 3.5, which the tolerance allows.
    for (int frame = 0; frame < 120; ++frame) {
        target.SetPosition(target.Position() + Vector3{0.0f, 0.0f, 10.0f / 60.0f});
        StepFrames(1);
    }
    // At 10 units/s the exponential ease settles 10 × 0.35 units behind.
    EXPECT_NEAR(DistanceToPose(), 3.5f, 0.2f);
    StepSeconds(4.0);
    EXPECT_LT(DistanceToPose(), 1e-3f);
}

TEST_F(VirtualCameraTest, ACameraRidingOnTheTargetIsPlacedInWorldSpace) {
    camera.SetParent(&target, true);
    for (int frame = 0; frame < 240; ++frame) {
        target.SetPosition(target.Position() + Vector3{0.0f, 0.0f, 10.0f / 60.0f});
        StepFrames(1);
    }
    // Riding along, the child camera only has to close the gap it started with.
    EXPECT_LT(DistanceToPose(), 1e-2f);
}

TEST_F(VirtualCameraTest, DisabledItLeavesTheCameraWhereItIs) {
    // After half a second about 24% of the gap, some 6 units, is still open, so a rig that kept
    // working would visibly move the camera.
    StepSeconds(0.5);
    rig.SetEnabled(false);
    const Vector3 position = camera.Position();
    const Quaternion rotation = camera.Rotation();
    target.SetPosition({50.0f, 0.0f, 50.0f});
    StepSeconds(1.0);
    EXPECT_EQ(camera.Position(), position);
    EXPECT_EQ(camera.Rotation(), rotation);

    // Enabled again, it eases from there.
    rig.SetEnabled(true);
    StepFrames(1);
    // One frame covers under 5% of the way. If the second spent disabled were caught up at once,
    // the camera would cover about 94% and break this limit.
    EXPECT_LT(Vec3::Distance(camera.Position(), position),
              0.1f * Vec3::Distance(position, rig.DesiredPosition()));
}

TEST_F(VirtualCameraTest, WithoutATargetOrACameraNothingMoves) {
    rig.follow = nullptr;
    StepFrames(10);
    EXPECT_EQ(camera.Position(), Vector3(20.0f, 0.0f, 0.0f));
    rig.follow = &target;
    Destroy(&camera.gameObject());
    // There is no expectation after this: the test passes if stepping without the camera does not
    // crash. The camera reference is dead by now.
    StepFrames(10);  // no camera left: the rig does nothing
}

}  // namespace
