/*
 * Checks that the camera controller brings the main camera to a local pose in a given time, and
 * that an indicator turns to face that camera. The main fixture hangs a tagged camera under a
 * truck at a known pose; its tests order a move, step frames and compare the camera's local
 * transform. The camera lookup is tested apart from it, on a scene that is still being built. The
 * facing tests derive from the main fixture and reuse its camera.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "tests/support/engine_test.h"
#include "weapons/look_at_camera.h"
#include "weapons/main_camera_controller.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Compares by angle and not by component, since a quaternion and its negative stand for the same
// rotation.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return Quat::Angle(a, b) < 0.05f;
}

class MainCameraControllerTest : public testsupport::EngineTest {
protected:
    // The camera gets its tag and pose before the controller is created, because the controller
    // takes the pose it finds at creation as the initial one.
    MainCameraControllerTest() : rigObject(Scene().CreateObject("truck")) {
        GameObject& cameraObject = Scene().CreateObject("Main Camera", &rigObject.transform());
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Camera>();
        camera = &cameraObject.transform();
        camera->SetLocalPosition({0.0f, 10.0f, -20.0f});
        camera->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
        // The controller sits on its own object: the moves act on the main camera all the same.
        controller = Scene().CreateObject("cameras").AddComponent<MainCameraController>();
    }

    GameObject& rigObject;
    Transform* camera = nullptr;
    MainCameraController* controller = nullptr;
};

TEST_F(MainCameraControllerTest, AMoveReachesItsLocalPoseAndCallsOnEndWhenDone) {
    // An empty optional tells an action that has not run from one that ran at time zero.
    std::optional<float> endedAt;
    const float start = Time::time();
    controller->Move(
        {3.0f, 4.0f, 5.0f}, {30.0f, 90.0f, 0.0f}, [&] { endedAt = Time::time(); }, 0.1f);
    // Three frames are 0.05 s, half of the move: y is on its way from 10 to 4 and must still be
    // above 4. Five more frames make 0.133 s, past the end.
    StepFrames(3);
    EXPECT_FALSE(endedAt);
    EXPECT_GT(camera->LocalPosition().y, 4.0f);  // under way
    StepFrames(5);
    ASSERT_TRUE(endedAt);
    // The end can only fall on a frame, so the measured time may differ from 0.1 s by about one
    // frame.
    EXPECT_NEAR(*endedAt - start, 0.1f, 1.5f * kFrame);
    EXPECT_EQ(camera->LocalPosition(), Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_TRUE(SameRotation(camera->LocalRotation(), Quat::Euler(30.0f, 90.0f, 0.0f)));

    // Without an action it simply ends there.
    controller->GoTo({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, nullptr, 0.1f);
    StepSeconds(0.2);
    EXPECT_EQ(camera->LocalPosition(), Vector3(1.0f, 1.0f, 1.0f));
}

// From 350° to 10° the short way is 20° through north; plain interpolation of the numbers would
// sweep 340° through south.
TEST_F(MainCameraControllerTest, TheRotationTakesTheShortestWay) {
    camera->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    controller->Move(camera->LocalPosition(), {0.0f, 10.0f, 0.0f}, nullptr, 1.0f);
    bool passedThroughNorth = false;
    // Seventy frames are about 1.17 s, enough for the whole one-second move.
    for (int frame = 0; frame < 70; ++frame) {
        StepFrames(1);
        const float yaw = camera->LocalEulerAngles().y;
        EXPECT_TRUE(yaw >= 349.9f || yaw <= 10.1f) << "frame " << frame << " yaw " << yaw;
        // The move averages a third of a degree per frame, so it cannot easily jump over this
        // window of two degrees around north.
        passedThroughNorth |= yaw < 1.0f || yaw > 359.0f;
    }
    EXPECT_TRUE(passedThroughNorth);
}

TEST_F(MainCameraControllerTest, GoToInitialReturnsToThePoseOfCreationNotALaterOne) {
    controller->Move({7.0f, 2.0f, 1.0f}, {5.0f, 45.0f, 0.0f}, nullptr, 0.1f);
    // The first move is over by now, so the camera rests in a pose that the return must not
    // mistake for the initial one.
    StepSeconds(0.3);
    bool ended = false;
    controller->GoToInitial([&] { ended = true; }, 0.1f);
    StepSeconds(0.2);
    EXPECT_TRUE(ended);
    EXPECT_EQ(camera->LocalPosition(), Vector3(0.0f, 10.0f, -20.0f));
    EXPECT_TRUE(SameRotation(camera->LocalRotation(), Quat::Euler(20.0f, 0.0f, 0.0f)));
    EXPECT_EQ(controller->GetInitialPosition(), Vector3(0.0f, 10.0f, -20.0f));
}

// The second move starts at 0.1 s and ends near 0.2 s, while the first runs on to 0.5 s. Both have
// the same target, so the final pose does not depend on which one writes last; a count of 1 would
// mean that one had cancelled the other.
TEST_F(MainCameraControllerTest, OverlappingMovesBothRun) {
    int ended = 0;
    controller->Move(
        {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, [&] { ++ended; }, 0.5f);
    StepSeconds(0.1);
    controller->Move(
        {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, [&] { ++ended; }, 0.1f);
    StepSeconds(0.6);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(camera->LocalPosition(), Vector3(0.0f));
}

class MainCameraLookupTest : public testsupport::EngineTest {};

TEST_F(MainCameraLookupTest, ACameraIsFoundBeforeItsObjectWakes) {
    // In a scene load the controller may wake before the camera registers.
    engine::Scene building("level", false);
    EXPECT_EQ(MainCameraController::MainCameraTransform(building), nullptr);
    // Without a tagged camera the lookup falls back to an untagged one.
    GameObject& side = building.CreateObject("side camera");
    side.AddComponent<Camera>();
    EXPECT_EQ(MainCameraController::MainCameraTransform(building), &side.transform());
    // The tagged camera wins although it was added later, so the order of creation does not
    // decide.
    GameObject& lens = building.CreateObject("Main Camera");
    lens.SetTag("MainCamera");
    lens.AddComponent<Camera>();
    EXPECT_EQ(MainCameraController::MainCameraTransform(building), &lens.transform());
}

// [SECTION] Indicators facing the camera

class LookAtCameraTest : public MainCameraControllerTest {};

TEST_F(LookAtCameraTest, AnIndicatorFacesTheCameraFromEverySideAndStaysUpright) {
    // Takes the camera off the truck, so that the position set next is a plain world position.
    camera->SetParent(nullptr, true);
    camera->SetPosition({0.0f, 30.0f, 0.0f});
    GameObject& arrow = Scene().CreateObject("arrow");
    arrow.AddComponent<LookAtCamera>();
    // The spots lie on all four sides and one diagonal, at different heights. None is straight
    // below the camera, where an indicator could not both face it and stay upright.
    const Vector3 spots[] = {{40.0f, 0.0f, 0.0f},
                             {-40.0f, 5.0f, 0.0f},
                             {0.0f, 0.0f, 40.0f},
                             {0.0f, 10.0f, -40.0f},
                             {25.0f, 0.0f, -25.0f}};
    for (const Vector3& spot : spots) {
        arrow.transform().SetPosition(spot);
        StepFrames(1);
        const Vector3 toCamera = Vec3::Normalize(camera->Position() - spot);
        // A dot product above 0.9999 allows an error of about 0.8°.
        EXPECT_GT(glm::dot(arrow.transform().Forward(), toCamera), 0.9999f)
            << spot.x << "," << spot.z;
        // A level right axis rules out any roll, and an up axis above the horizon rules out
        // hanging upside down.
        EXPECT_NEAR(arrow.transform().Right().y, 0.0f, 1e-5f);
        EXPECT_GT(arrow.transform().Up().y, 0.0f);
    }
}

}  // namespace
