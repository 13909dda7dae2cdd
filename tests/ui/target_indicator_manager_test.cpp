/*
 * Checks which of the two side arrows lights for vehicles the camera cannot see. The fixture
 * builds the in-game screen with a camera, places small cubes by the screen x they should project
 * to, and reads whether each arrow's object is active. Order matters: BuildAt sets the pointers
 * that the placing helpers use, and Watch follows the placing, because it makes the manager gather
 * its vehicles anew before a frame updates the arrows.
 */
#include "ui/target_indicator_manager.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "enemies/destructible_controller.h"
#include "enemies/target_to_kill.h"
#include "enemies/war_vehicle_controller.h"
#include "platform/content/resources.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "tests/ui/screens_test.h"

namespace {

using namespace engine;

// The camera stands at the origin looking along +z; vehicles far above its
// view (or behind it) are out of sight at the screen x they project to.
class TargetArrowsTest : public uitest::ScreensTest {
protected:
    void BuildAt(int width, int level = 5) {
        // Set before the build, so everything wakes with the width under test.
        Engine().Input().SetScreenSize(width, 1920);
        SetLevel(level);
        // The camera is added within the same build as the prefab, so it exists before any Awake
        // looks for one.
        Build({"Prefabs/UI/InGame"}, [this](engine::Scene& scene) {
            GameObject& view = scene.CreateObject("Main Camera");
            view.SetTag("MainCamera");
            _camera = view.AddComponent<Camera>();
            _scene = &scene;
        });
    }
    /// A small vehicle of `spot` whose position projects to screen x `screenX`, out of view above.
    WarVehicleController& HiddenAt(float screenX, int spot = 1) {
        // Turns a screen point back into a world point 10 units ahead of the camera. With a screen
        // 1920 high, y 8000 is far above the view while x stays as asked.
        return VehicleAt(_camera->ScreenToWorldPoint({screenX, 8000.0f, 10.0f}), spot);
    }
    WarVehicleController& VehicleAt(const Vector3& position, int spot = 1) {
        GameObject& vehicle = _scene->CreateObject("Vehicle");
        vehicle.transform().SetPosition(position);
        // A twentieth of the cube's size keeps the body close to the projected point, so that it
        // doesn't reach into view.
        vehicle.transform().SetLocalScale(Vector3(0.05f));
        vehicle.AddComponent<TargetToKill>()->stepIndex = spot;
        vehicle.AddComponent<DestructibleController>();
        vehicle.AddComponent<MeshFilter>()->mesh = Resources::Load<Mesh>("Primitives/Cube");
        vehicle.AddComponent<MeshRenderer>();
        return *vehicle.AddComponent<WarVehicleController>();
    }
    TargetIndicatorManager& Arrows() {
        return *Scene().FindObjectOfType<TargetIndicatorManager>(true);
    }
    bool Left() { return Arrows().targetIndicatorLeft->gameObject().ActiveSelf(); }
    bool Right() { return Arrows().targetIndicatorRight->gameObject().ActiveSelf(); }
    void Watch() {
        // The manager works from a stored list, so vehicles added or moved to another spot count
        // only after this call.
        Arrows().RefreshWarVehicleController();
        StepFrames(1);
    }

    // Both pointers are borrowed from the scene, null until BuildAt runs and stale once that scene
    // is replaced.
    Camera* _camera = nullptr;
    engine::Scene* _scene = nullptr;
};

struct ThresholdCase {
    const char* name;
    int width;
    float screenX;  // below 0: straight behind the camera (projects to the exact centre)
    bool right;
};

class TargetArrowThresholdTest : public TargetArrowsTest,
                                 public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TargetArrowThresholdTest, TheSideIsSplitAtHalfTheWidthInWholePixels) {
    const ThresholdCase& c = GetParam();
    BuildAt(c.width);
    WarVehicleController& vehicle =
        c.screenX < 0.0f ? VehicleAt({0.0f, 0.0f, -10.0f}) : HiddenAt(c.screenX);
    // Confirms the placement first, so that a projection error isn't mistaken for a wrong arrow.
    const float projected = _camera->WorldToScreenPoint(vehicle.transform().Position()).x;
    if (c.screenX < 0.0f) {
        ASSERT_FLOAT_EQ(projected, float(c.width) * 0.5f);
    } else {
        ASSERT_NEAR(projected, c.screenX, 0.01f);
    }
    Watch();
    EXPECT_EQ(Right(), c.right) << "projected at " << projected;
    EXPECT_EQ(Left(), !c.right);
}

// Half of 1081 in whole pixels is 540, so the centre at 540.5 belongs to the right and 539.8 to
// the left. At 1080 the split is also 540: exactly 540 goes left and 540.2 right, so the
// comparison is strict and the projected x isn't cut to a whole number.
INSTANTIATE_TEST_SUITE_P(Widths, TargetArrowThresholdTest,
                         ::testing::Values(ThresholdCase{"At540Of1080", 1080, -1.0f, false},
                                           ThresholdCase{"AFractionAbove540Of1080", 1080, 540.2f,
                                                         true},
                                           ThresholdCase{"Below540Of1081", 1081, 539.8f, false},
                                           ThresholdCase{"CentreOf1081", 1081, -1.0f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TargetArrowsTest, BothSidesLightAndAVisibleOrDeadVehicleLightsNone) {
    BuildAt(1080);
    HiddenAt(100.0f);
    WarVehicleController& rightOne = HiddenAt(1000.0f);
    VehicleAt({0.0f, 0.0f, 20.0f});  // in plain view
    Watch();
    EXPECT_TRUE(Left());
    EXPECT_TRUE(Right());

    // No new Watch follows: a vehicle already on the list must stop counting on the next frame
    // after its death.
    rightOne.GetDestructibleController()->Die(true);
    StepFrames(1);
    EXPECT_TRUE(Left());
    EXPECT_FALSE(Right());
}

TEST_F(TargetArrowsTest, AVehicleBehindTheCameraLightsTheArrowOfItsOwnSide) {
    // Dividing by a negative depth mirrors a point behind the camera, which would put x -10 on the
    // right half. The arrow must follow the real side instead.
    for (const auto& [x, right] : {std::pair{-10.0f, false}, {10.0f, true}}) {
        // A fresh scene for each pass, or the vehicle of the first would still light its arrow in
        // the second.
        Engine().ReplaceActiveScene(std::make_unique<engine::Scene>("Level"));
        BuildAt(1080);
        VehicleAt({x, 0.0f, -10.0f});  // behind, to one side
        Watch();
        EXPECT_EQ(Right(), right) << "behind at x " << x;
        EXPECT_EQ(Left(), !right) << "behind at x " << x;
    }
}

TEST_F(TargetArrowsTest, ASpotWithoutVehiclesKeepsTheArrowsAsTheyWere) {
    BuildAt(1080);
    TargetToKill& marker = *HiddenAt(100.0f).GetComponent<TargetToKill>();
    Watch();
    ASSERT_TRUE(Left());
    marker.stepIndex = 2;  // now a vehicle of another spot: nothing is watched
    Watch();
    EXPECT_TRUE(Arrows().GetWarVehicleControllers().empty());
    // With an empty list the frames must leave the arrows alone: the left one stays lit instead of
    // going dark.
    StepFrames(3);
    EXPECT_TRUE(Left());
    EXPECT_FALSE(Right());
}

TEST_F(TargetArrowsTest, ABonusLevelWatchesEveryVehicle) {
    BuildAt(1080, 4);
    // Spot 3 on purpose: on level 5 a vehicle that leaves spot 1 drops off the list, while here
    // the spot must not matter.
    HiddenAt(1000.0f, 3);
    Watch();
    EXPECT_EQ(Arrows().GetWarVehicleControllers().size(), 1u);
    EXPECT_TRUE(Right());
}

}  // namespace
