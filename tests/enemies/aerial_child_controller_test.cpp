/*
 * Lets aircraft pieces fall under real physics steps and checks when a landing sets them off. The
 * fixture builds a minimal aircraft by hand, with one piece as its child; the last test uses the
 * helicopter prefab instead. A landing counts only after Die was called on the aircraft, only on
 * something other than a soldier group, and only once for a piece.
 */
#include <gtest/gtest.h>

#include "enemies/aerial_child_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/effect_pool.h"
#include "enemies/explosive_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "tests/weapons/drive_test_scene.h"

namespace {

using namespace drivetest;

/// An aircraft with one falling piece (body, collider, explosive) over a flat ground.
class AerialChildControllerTest : public DriveSceneTest {
protected:
    AerialChildControllerTest() {
        Physics::SetGravity({0.0f, -25.0f, 0.0f});
        MakeTerrain(0.0f);
        Scene::BuildScope scope(Scene());
        GameObject& object = Scene().CreateObject("aircraft");
        object.transform().SetPosition({0.0f, 20.0f, 0.0f});
        aircraft = object.AddComponent<DestructibleController>();
        // Being a child of the aircraft is all that links the piece to it here.
        GameObject& part = Scene().CreateObject("piece", &object.transform());
        part.AddComponent<Rigidbody>();
        part.AddComponent<BoxCollider>();
        explosive = part.AddComponent<ExplosiveController>();
        piece = part.AddComponent<AerialChildController>();
    }
    /// Lifts the piece `height` above the ground and lets it fall until it rests.
    void Drop(float height) {
        Rigidbody* body = piece->GetComponent<Rigidbody>();
        body->transform().SetPosition({0.0f, height, 0.0f});
        // Speed left from an earlier fall is cleared, so each drop starts from rest. Under a
        // gravity of 25 a fall of 3 units takes about 0.49 s (the root of 2 * 3 / 25), which
        // leaves about a second of the 1.5 s for coming to rest.
        body->SetVelocity(Vec3::zero);
        StepSeconds(1.5);
    }

    DestructibleController* aircraft = nullptr;
    ExplosiveController* explosive = nullptr;
    AerialChildController* piece = nullptr;
};

TEST_F(AerialChildControllerTest, APieceExplodesOnceOnTheFirstContactAfterTheAircraftDied) {
    Drop(3.0f);
    EXPECT_FALSE(piece->HasHitGround());  // the aircraft is alive: the landing does nothing
    EXPECT_FALSE(explosive->HasExplode());
    aircraft->Die(false);
    Drop(3.0f);
    EXPECT_TRUE(piece->HasHitGround());
    EXPECT_TRUE(explosive->HasExplode());
    EXPECT_GT(EffectPool::Of(Scene()).ActiveCount(), 0);  // the ground explosion
    // The explosive's flag is cleared by hand so that a second explosion would show. It stays
    // false after the next drop because the piece itself remembers its landing.
    explosive->SetHasExplode(false);
    Drop(3.0f);
    EXPECT_FALSE(explosive->HasExplode());  // spent: a piece explodes once
}

TEST_F(AerialChildControllerTest, ASoldierGroupIsNoLandingPlace) {
    aircraft->Die(false);
    GameObject& crowd = Scene().CreateObject("crowd");
    crowd.SetTag("CrowdSoldiers");
    // Centred at 0.5 and 1 unit high, the box stands on the ground with its top at y = 1, right
    // under the drop point. Being kinematic, it is not pushed away by the piece.
    crowd.transform().SetPosition({0.0f, 0.5f, 0.0f});
    crowd.AddComponent<Rigidbody>()->SetIsKinematic(true);
    crowd.AddComponent<BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});
    Drop(4.0f);
    EXPECT_FALSE(piece->HasHitGround());
    // With the crowd gone, the piece has about 1 unit left to fall, roughly 0.28 s, well within
    // the second stepped below.
    Destroy(&crowd);
    StepSeconds(1.0);  // it falls on to the ground
    EXPECT_TRUE(piece->HasHitGround());
}

TEST_F(AerialChildControllerTest, AShotDownHelicopterDropsPiecesThatExplodeOnLanding) {
    GameObject& helicopter = Spawn("Prefabs/Enemies/Helicopter", {30.0f, 15.0f, 0.0f});
    StepFrames(2);
    helicopter.GetComponent<DestructibleController>()->Die(false);
    // The pieces are collected after Die, so they must still be below the helicopter in the
    // hierarchy then. The pointers are used again after 3 s, which relies on landed pieces staying
    // in the scene.
    std::vector<AerialChildController*> pieces =
        helicopter.GetComponentsInChildren<AerialChildController>();
    ASSERT_EQ(pieces.size(), 2u);
    // A free fall from 15 units takes about 1.1 s, so 3 s is ample for both pieces.
    StepSeconds(3.0);
    for (AerialChildController* falling : pieces) {
        EXPECT_TRUE(falling->HasHitGround()) << falling->gameObject().Name();
        EXPECT_TRUE(falling->GetComponent<ExplosiveController>()->HasExplode());
        EXPECT_LT(falling->transform().Position().y, 5.0f);
    }
}

}  // namespace
