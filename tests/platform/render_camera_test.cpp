// Camera projections and the frustum test, without GL.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Gives each test a 540 × 960 screen and one camera tagged MainCamera at the origin, looking along
// +z with its default settings. The expected pixels below are worked out from exactly that state.
class RenderCameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Engine().Input().SetScreenSize(540, 960);
        GameObject& object = Scene().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        camera = object.AddComponent<Camera>();
    }
    // Null until SetUp has run. The fixture only borrows the component that AddComponent returned
    // and never deletes it.
    Camera* camera = nullptr;
};

TEST_F(RenderCameraTest, WorldToScreenPointInPixelsFromTheBottomLeftWithDepth) {
    // At the origin looking along +z: 60° vertical field, 540 × 960 pixels.
    const float halfHeightAt10 = 10.0f * std::tan(glm::radians(30.0f));
    // At depth 10 the half height is 10 × tan 30° = 5.774. The aspect 540 / 960 = 0.5625 turns
    // that into a half width of 3.248.
    const float halfWidthAt10 = halfHeightAt10 * 540.0f / 960.0f;
    // The last case shows the perspective divide: at depth 20 the half width doubles, so the same
    // x offset covers half of the 270 pixels from centre to edge and lands at 405.
    struct Case {
        const char* name;
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {"centre", {0, 0, 10}, {270, 480, 10}},
        {"top edge", {0, halfHeightAt10, 10}, {270, 960, 10}},
        {"bottom-left corner", {-halfWidthAt10, -halfHeightAt10, 10}, {0, 0, 10}},
        {"right of centre, farther", {halfWidthAt10, 0, 20}, {270 + 135, 480, 20}},
    };
    for (const Case& c : cases) {
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 0.05f) << c.name;
        EXPECT_NEAR(screen.y, c.screen.y, 0.05f) << c.name;
        EXPECT_NEAR(screen.z, c.screen.z, 1e-4f) << c.name;
    }
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST_F(RenderCameraTest, APortraitAspectKeepsTheSidesOfTallerScreens) {
    camera->portraitAspect = 9.0f / 16.0f;
    // At 9:16 and wider the field of view is vertical, as authored.
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(9.0f / 16.0f), 60.0f);
    // 3:4 is wider than portraitAspect, so the authored 60° must stay and must not be narrowed.
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(3.0f / 4.0f), 60.0f);
    // A 9:20 phone (540 × 1200) sees across what the 9:16 one sees, and more above and below.
    const float halfWidthAt10 = 10.0f * std::tan(glm::radians(30.0f)) * 9.0f / 16.0f;
    // For 540 × 1200 the aspect is 0.45, so the half angle's tangent grows by 0.5625 / 0.45 =
    // 1.25: atan(0.5774 × 1.25) = 35.82°, doubled to 71.635°. At 960 the aspect equals
    // portraitAspect and nothing changes.
    struct Case {
        int height;
        float verticalDegrees;
    } cases[] = {{960, 60.0f}, {1200, 71.635f}, {1260, 74.308f}};
    for (const Case& c : cases) {
        // The camera is not touched between cases; its aspect has to follow the screen size held
        // by the input state.
        Engine().Input().SetScreenSize(540, c.height);
        EXPECT_NEAR(camera->VerticalFieldOfView(camera->aspect()), c.verticalDegrees, 0.01f) << c.height;
        // A constant width shows as one world point staying on the right edge, x = 540, at every
        // height. The next check runs the same point backwards.
        EXPECT_NEAR(camera->WorldToScreenPoint({halfWidthAt10, 0, 10}).x, 540.0f, 0.05f) << c.height;
        EXPECT_NEAR(camera->ScreenToWorldPoint({540.0f, float(c.height) * 0.5f, 10.0f}).x, halfWidthAt10, 1e-3f);
    }
}

TEST_F(RenderCameraTest, ConversionsFollowTheCameraPose) {
    camera->transform().SetPosition({5, 2, -3});
    camera->transform().SetEulerAngles({20, -35, 0});
    // With this pose the point is about 11.5 units ahead of the camera but well to the right of
    // its view, so the round trip holds only if neither conversion clamps to the screen.
    const Vector3 world(7, -1, 12);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 toPoint = glm::normalize(world - ray.origin);
    EXPECT_NEAR(glm::dot(ray.direction, toPoint), 1.0f, 1e-5f);
    // Projecting the ray's origin must give the same pixel at the near plane's depth, which shows
    // that the ray starts on that plane and not at the camera position.
    EXPECT_NEAR(glm::distance(camera->WorldToScreenPoint(ray.origin),
                              Vector3(screen.x, screen.y, camera->nearClipPlane)),
                0.0f, 1e-2f);
}

TEST_F(RenderCameraTest, FrustumBoxTest) {
    camera->farClipPlane = 100.0f;
    const FrustumPlanes planes = camera->GetFrustumPlanes();
    // Unit normals make a plane's result a true distance, so it can be compared with a box's size.
    for (const Plane& plane : planes) EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);
    EXPECT_GT(planes[4].GetDistanceToPoint({0, 0, 1}), 0.0f) << "normals point inward";
    // The top plane passes y = 5.774 at z = 10 and slants by 30°. A centre 0.5 above it is 0.5 ×
    // cos 30° = 0.43 outside, too far for the small box; 0.1 above is only 0.087 outside, so a
    // corner still reaches in. The huge box has no corner within the frustum, yet it must count as
    // visible.
    struct Case {
        const char* name;
        Bounds box;
        bool visible;
    } cases[] = {
        {"in front", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, 150}, {1, 1, 1}}, false},
        {"straddling the far plane", {{0, 0, 100}, {1, 1, 1}}, true},
        {"straddling the near plane", {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, true},
        {"far to the left", {{-50, 0, 10}, {1, 1, 1}}, false},
        {"just over the top edge", {{0, 5.774f + 0.5f, 10}, {0.2f, 0.2f, 0.2f}}, false},
        {"touching the top edge", {{0, 5.774f + 0.1f, 10}, {0.2f, 0.2f, 0.2f}}, true},
        {"huge around the camera", {{0, 0, 0}, {500, 500, 500}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(TestPlanesAABB(planes, c.box), c.visible) << c.name;
}

TEST_F(RenderCameraTest, MainIsTheCameraTaggedMainCamera) {
    GameObject& other = Scene().CreateObject("Other");
    Camera* untagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // Disabling takes the tagged camera out of the lookup although it still exists and keeps its
    // tag.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged) << "without a tagged camera, the first enabled one";
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
