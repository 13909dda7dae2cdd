/*
 * Checks that a WarVehicleController on a model finds the renderer on its own object and the
 * destructible and step index on the vehicle above it, and that one without those neighbours
 * returns null, null and 0.
 */
#include <gtest/gtest.h>

#include "enemies/destructible_controller.h"
#include "enemies/target_to_kill.h"
#include "enemies/war_vehicle_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class WarVehicleControllerTest : public testsupport::EngineTest {};

TEST_F(WarVehicleControllerTest, TheHandleSeesTheModelsRendererAndTheVehiclesDestructibleAndSpot) {
    DestructibleController* destructible = nullptr;
    MeshRenderer* renderer = nullptr;
    WarVehicleController* handle = nullptr;
    WarVehicleController* loneHandle = nullptr;
    {
        Scene::BuildScope scope(Scene());
        GameObject& tank = Scene().CreateObject("tank");
        destructible = tank.AddComponent<DestructibleController>();
        // The value 2 differs from the 0 that a handle without a vehicle reports, so a failed
        // lookup cannot pass for a found one.
        tank.AddComponent<TargetToKill>()->stepIndex = 2;
        GameObject& model = Scene().CreateObject("model", &tank.transform());
        renderer = model.AddComponent<MeshRenderer>();
        handle = model.AddComponent<WarVehicleController>();
        // This handle is created without a parent and with no other component, so every lookup has
        // nothing to find.
        loneHandle = Scene().CreateObject("lone model").AddComponent<WarVehicleController>();
    }
    EXPECT_EQ(handle->GetRenderer(), renderer);
    EXPECT_EQ(handle->GetDestructibleController(), destructible);
    EXPECT_EQ(handle->GetStepIndex(), 2);
    // A model outside any vehicle: no renderer, no destructible, no spot.
    EXPECT_EQ(loneHandle->GetRenderer(), nullptr);
    EXPECT_EQ(loneHandle->GetDestructibleController(), nullptr);
    EXPECT_EQ(loneHandle->GetStepIndex(), 0);
}

}  // namespace
