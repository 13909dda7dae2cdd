/*
 * Drives a war vehicle through a tunnel and checks that it cannot be harmed while inside. The
 * fixture builds terrain, tunnel, road and vehicle; the tests then step time until the vehicle
 * reaches a given z and read isDestructible, which is false in the tunnel and true before and
 * after it. Damage is tried both directly and through an explosion.
 */
#include <gtest/gtest.h>

#include "enemies/destructible_controller.h"
#include "enemies/explosive_controller.h"
#include "enemies/movement_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "tests/weapons/drive_test_scene.h"

namespace {

using namespace drivetest;

/// A tunnel on a road along z, and a war vehicle driving through it at 5 units/s.
class TunnelControllerTest : public DriveSceneTest {
protected:
    TunnelControllerTest() {
        MakeTerrain(0.0f);
        Spawn("Prefabs/Props/Tunnel", {0.0f, 0.0f, 40.0f});
        PathCreator& road = MakePath({{0, 0, 0}, {0, 0, 100}});
        Scene::BuildScope scope(Scene());
        GameObject& object = Scene().CreateObject("vehicle");
        object.SetTag("WarVehicle");
        object.AddComponent<Rigidbody>()->SetIsKinematic(true);
        object.AddComponent<BoxCollider>()->SetSize({2.0f, 2.0f, 4.0f});
        vehicle = object.AddComponent<DestructibleController>();
        auto* mover = object.AddComponent<MovementController>();
        mover->pathCreator = &road;
        mover->speed = 5.0f;
    }
    // Steps until the vehicle has come at least this far, or gives up at the limit of 30 and
    // returns false. At 5 units a second z = 40 takes about 8 seconds and z = 55 about 11. The
    // vehicle only drives forward, so calls must use rising values.
    bool ReachedZ(float z) {
        return StepUntil([&] { return vehicle->transform().Position().z >= z; }, 30.0);
    }

    DestructibleController* vehicle = nullptr;
};

TEST_F(TunnelControllerTest, AVehicleInsideTakesNoDamageAndIsVulnerableAgainOutside) {
    ASSERT_TRUE(ReachedZ(20.0f));
    EXPECT_TRUE(vehicle->isDestructible);
    ASSERT_TRUE(ReachedZ(40.0f));  // the middle of the tunnel
    EXPECT_FALSE(vehicle->isDestructible);
    vehicle->TakeDamage(1000.0f);
    EXPECT_FALSE(vehicle->IsDie());
    ASSERT_TRUE(ReachedZ(55.0f));
    EXPECT_TRUE(vehicle->isDestructible);
    vehicle->TakeDamage(1.0f);  // no health bar: any hit kills
    EXPECT_TRUE(vehicle->IsDie());
}

TEST_F(TunnelControllerTest, ABlastOverTheTunnelSparesTheVehicleInside) {
    ASSERT_TRUE(ReachedZ(40.0f));
    GameObject& bomb = Scene().CreateObject("bomb");
    auto* explosive = bomb.AddComponent<ExplosiveController>();
    explosive->radius = 12.0f;
    explosive->radiusEnemy = 12.0f;
    // The blast is 7.5 units above the vehicle and both radii are 12, so distance alone would not
    // spare it.
    explosive->Explode(vehicle->transform().Position() + Vector3{0.0f, 7.5f, 0.0f});
    EXPECT_FALSE(vehicle->IsDie());
}

TEST_F(TunnelControllerTest, OnlyWarVehiclesAreShielded) {
    GameObject& crate = Scene().CreateObject("crate");
    // The crate sits at the middle of the tunnel, where the vehicle was shielded, but carries no
    // "WarVehicle" tag.
    crate.transform().SetPosition({0.0f, 1.0f, 40.0f});
    crate.AddComponent<Rigidbody>()->SetIsKinematic(true);
    crate.AddComponent<BoxCollider>();
    auto* destructible = crate.AddComponent<DestructibleController>();
    StepFrames(3);
    EXPECT_TRUE(destructible->isDestructible);
}

}  // namespace
