/*
 * Spawns the truck, drone, helicopter, tunnel and ally prefabs in a headless scene and checks that
 * their references, tags and child components are in place after loading. The fixture lays the
 * terrain and adds the game manager first; each test then spawns its prefabs, steps 30 frames so
 * that their scripts have run, and inspects the components. Log messages of warning level or above
 * are gathered all the while, and each test ends by requiring that there are none, so a complaint
 * fails the test even where no checked field shows the trouble.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/aerial_child_controller.h"
#include "enemies/ally_reference.h"
#include "enemies/destructible_controller.h"
#include "enemies/helicoptere_controller.h"
#include "enemies/movement_controller.h"
#include "enemies/tunnel_controller.h"
#include "enemies/war_vehicle_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/transform.h"
#include "tests/weapons/drive_test_scene.h"
#include "weapons/ac130_controller.h"
#include "weapons/artillery_controller.h"
#include "weapons/canon_controller.h"
#include "weapons/drive_camera.h"
#include "weapons/drone_controller.h"
#include "weapons/main_camera_controller.h"
#include "weapons/projection_controller.h"
#include "weapons/scope_camera.h"
#include "weapons/truck_artillery_controller.h"
#include "weapons/wheel_controller.h"

namespace {

using namespace drivetest;

/// Every actor prefab of the truck, drone and movers loads and runs headless.
class DrivePrefabsTest : public DriveSceneTest {
protected:
    DrivePrefabsTest() {
        // Installed before the terrain and the game manager are made, so their warnings count too.
        // The sink captures this fixture and must not outlive it.
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view message) {
            // Builds a string of its own from the view, whose text need not last beyond the call.
            if (level >= LogLevel::Warning) problems.emplace_back(message);
        });
        // Flat ground at height 0; the truck starts half a unit above it.
        MakeTerrain(0.0f);
        Scene().CreateObject("GameManager").AddComponent<Assets::Scripts::Global::GameManager>();
    }
    // The old sink returns before `problems` is destroyed, so anything logged while the base class
    // tears down no longer reaches the vector.
    ~DrivePrefabsTest() override { Log::SetSink(_previousSink); }

    std::vector<std::string> problems;

private:
    Log::Sink _previousSink;
};

TEST_F(DrivePrefabsTest, TheArtilleryTruckIsRiggedForTheGunTheCamerasAndItsDeath) {
    GameObject& truckObject = Spawn("Prefabs/Player/ArtilleryTruck", {0.0f, 0.5f, 0.0f});
    StepFrames(30);
    EXPECT_TRUE(truckObject.CompareTag("Player"));
    auto* truck = truckObject.GetComponent<TruckArtilleryController>();
    // ASSERT rather than EXPECT wherever the pointer is used next: the test stops here instead of
    // dereferencing null.
    ASSERT_TRUE(truck);
    EXPECT_TRUE(truck->child && truck->childBroken && truck->explosionTransform);
    // The intact model shows and the broken one waits inactive; both active at once would overlap.
    EXPECT_TRUE(truck->child->ActiveSelf());
    EXPECT_FALSE(truck->childBroken->ActiveSelf());
    EXPECT_EQ(truckObject.GetComponentsInChildren<WheelController>().size(), 6u);
    EXPECT_TRUE(truckObject.GetComponent<Collider>());
    ArtilleryController* gun = truck->GetArtilleryController();
    ASSERT_TRUE(gun);
    ASSERT_TRUE(gun->pivotRotationY && gun->pivotRotationZ);
    CanonController* barrel = gun->GetCanonController();
    ASSERT_TRUE(barrel && barrel->shotPoint);
    // At yaw 0 the gun fires over the truck's right side, raised by the pitch.
    EXPECT_GT(glm::dot(barrel->shotPoint->Up(), Vec3::right), 0.9f);
    ASSERT_TRUE(gun->GetProjectionController());
    // The preview ends at the vehicles too: its ring lies under the target a shell will hit.
    const ProjectionController& preview = *gun->GetProjectionController();
    // Pairs a mask of the preview with the name of a layer it must contain. MaskOf gives that
    // layer's bit, so a zero result means the mask leaves the layer out.
    for (const auto& [layers, layer] :
         {std::pair{preview.CollidableLayers, "Ground"}, {preview.CollidableLayers, "Fragments"},
          {preview.TargetLayers, "Enemies"}}) {
        EXPECT_NE(layers & Layers::MaskOf(Layers::NameToLayer(layer)), 0u) << layer;
    }
    EXPECT_TRUE(truckObject.GetComponentInChildren<ScopeCamera>());
    EXPECT_TRUE(truckObject.GetComponentInChildren<DriveCamera>());
    EXPECT_TRUE(truckObject.GetComponentInChildren<MainCameraController>());
    // Inactive objects are searched as well. The camera must start disabled, yet already follow
    // the truck's own transform.
    VirtualCamera* driving = truckObject.GetComponentInChildren<VirtualCamera>(true);
    ASSERT_TRUE(driving);
    EXPECT_FALSE(driving->Enabled());
    EXPECT_EQ(driving->follow.Get(), &truckObject.transform());
    // Calling front() on an empty vector is undefined, but gtest evaluates the streamed message
    // only when the check fails, which means there is an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DrivePrefabsTest, TheDroneRigCarriesTheGunTheMuzzleTheCameraAndTheGunship) {
    GameObject& rig = Spawn("Prefabs/Player/DroneRig", {0.0f, 60.0f, 0.0f});
    StepFrames(30);
    EXPECT_TRUE(rig.CompareTag("Player"));
    auto* drone = rig.GetComponent<DroneController>();
    ASSERT_TRUE(drone);
    EXPECT_TRUE(drone->modelToRotate && drone->bulletPosition);
    // Includes inactive children, so the gunship is found whether or not it is switched on at the
    // start.
    auto* gunship = rig.GetComponentInChildren<AC130Controller>(true);
    ASSERT_TRUE(gunship);
    EXPECT_EQ(gunship->blades.size(), 8u);  // the gunship's four and the drone's four
    // The count alone proves little, as a list can have eight entries and still hold an empty
    // reference.
    for (const Ref<Transform>& blade : gunship->blades) EXPECT_TRUE(blade);
    EXPECT_TRUE(rig.GetComponentInChildren<MainCameraController>());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DrivePrefabsTest, TheHelicopterSpinsItsRotorsAndHoldsItsFallingPieces) {
    GameObject& helicopter = Spawn("Prefabs/Enemies/Helicopter", {0.0f, 20.0f, 0.0f});
    StepFrames(30);
    EXPECT_TRUE(helicopter.CompareTag("WarVehicle"));
    auto* rotors = helicopter.GetComponent<HelicoptereController>();
    ASSERT_TRUE(rotors && rotors->inFrontblade && rotors->backBlade);
    // A blade still at the identity rotation after 30 frames would mean that the rotor script
    // isn't turning it.
    EXPECT_GT(Quat::Angle(rotors->inFrontblade->LocalRotation(), Quat::identity), 1.0f);
    EXPECT_TRUE(helicopter.GetComponent<DestructibleController>());
    EXPECT_TRUE(helicopter.GetComponent<MovementController>());
    EXPECT_TRUE(helicopter.GetComponentInChildren<WarVehicleController>());
    // Exactly two pieces are expected, and inactive ones count.
    EXPECT_EQ(helicopter.GetComponentsInChildren<AerialChildController>(true).size(), 2u);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DrivePrefabsTest, TheTunnelAndTheAllyVehicleLoad) {
    GameObject& tunnel = Spawn("Prefabs/Props/Tunnel", {0.0f, 0.0f, 0.0f});
    // Placed 20 units along x from the tunnel's origin. Both share one scene, so the log check at
    // the end covers the two together.
    GameObject& ally = Spawn("Prefabs/Allies/AllyJeep", {20.0f, 0.0f, 0.0f});
    StepFrames(30);
    EXPECT_TRUE(tunnel.GetComponentInChildren<TunnelController>());
    // The ally bears the same tag as the enemy helicopter, so the tag can't tell friend from foe;
    // AllyReference is the component that only the ally is checked for.
    EXPECT_TRUE(ally.CompareTag("WarVehicle"));
    EXPECT_TRUE(ally.GetComponent<AllyReference>());
    EXPECT_TRUE(ally.GetComponent<DestructibleController>());
    EXPECT_TRUE(ally.GetComponent<MovementController>());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
