#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"
#include "platform/transform.h"
#include "tests/weapons/drive_test_scene.h"
#include "ui/health_player_bar_controller.h"
#include "weapons/artillery_controller.h"
#include "weapons/drive_camera.h"
#include "weapons/projection_controller.h"
#include "weapons/scope_camera.h"
#include "weapons/step_controller.h"
#include "weapons/truck_artillery_controller.h"
#include "weapons/wheel_controller.h"

namespace {

using namespace drivetest;
using Assets::Scripts::Global::GameManager;

bool SamePose(const Transform& a, const Transform& b) {
    return Vec3::Distance(a.LocalPosition(), b.LocalPosition()) < 0.01f &&
           Quat::Angle(a.LocalRotation(), b.LocalRotation()) < 0.1f;
}

/// A level of three firing spots along a road running north (+z) over a
/// gentle slope: the truck at spot 1 near z = 0, the triggers of spots 2 and 3
/// at z = 80 and z = 170, one target per spot.
class TruckTest : public DriveSceneTest {
protected:
    TruckTest() {
        PlayLevel(7);
        Build();
        StepFrames(1);
    }

    /// One build, as a scene load makes it: every object exists before any wakes.
    void Build() {
        Scene::BuildScope building(Scene());
        terrain = &MakeTerrain(2.0f, 0.02f);
        Scene().CreateObject("GameManager").AddComponent<GameManager>();
        road = &MakePath({{0, 0, 0}, {0, 0, 150}, {0, 0, 300}});
        for (int spot = 1; spot <= 3; ++spot)
            targets.push_back(&MakeTarget(spot, {40.0f, 3.0f, 90.0f * float(spot - 1)}));
        spots.push_back(&MakeSpot(2, 80.0f));
        spots.push_back(&MakeSpot(3, 170.0f));
        GameObject& truckObject =
            Spawn("Prefabs/Player/ArtilleryTruck", {0.0f, 6.5f, 0.0f}, [&](GameObject& copy) {
                copy.GetComponent<TruckArtilleryController>()->pathCreator = road;
            });
        truck = truckObject.GetComponent<TruckArtilleryController>();
        player = truckObject.GetComponent<PlayerController>();
        body = truckObject.GetComponent<Rigidbody>();
        camera = truckObject.transform().Find("Main Camera");
        scope = &truckObject.GetComponentInChildren<ScopeCamera>()->transform();
        drive = &truckObject.GetComponentInChildren<DriveCamera>()->transform();
        driving = truckObject.GetComponentInChildren<VirtualCamera>(true);
    }

    GameObject& MakeTarget(int spot, const Vector3& position) {
        GameObject& target = Scene().CreateObject("target " + std::to_string(spot));
        target.transform().SetPosition(position);
        target.AddComponent<Outline>();
        target.AddComponent<TargetToKill>()->stepIndex = spot;
        target.AddComponent<DestructibleController>();
        return target;
    }
    StepController& MakeSpot(int index, float z) {
        GameObject& spot = Scene().CreateObject("spot " + std::to_string(index));
        // High above the road: the spot sets itself down on the terrain on its first frame.
        spot.transform().SetPosition({0.0f, 40.0f, z});
        auto* trigger = spot.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({30.0f, 12.0f, 4.0f});
        auto* step = spot.AddComponent<StepController>();
        step->index = index;
        return *step;
    }
    /// Sets the truck driving towards spot `index`, as NextStep does once the gun is folded.
    void DriveTo(int index) {
        DataState::GameState = GameState::IS_CHANGING_SPOT;
        truck->StartMove();
        truck->_currentStep = index;
    }
    /// The truck stands where it stood (resting on the ground under its own body).
    void ExpectStandingAt(const Vector3& start) {
        const Vector3 now = truck->transform().Position();
        EXPECT_LT(glm::length(Vector2(now.x - start.x, now.z - start.z)), 0.01f);
        EXPECT_NEAR(now.y, start.y, 0.2f);
    }
    void Kill(int spot) {
        targets[size_t(spot - 1)]->GetComponent<DestructibleController>()->Die(false);
    }
    bool Outlined(int spot) const {
        return targets[size_t(spot - 1)]->GetComponent<Outline>()->Enabled();
    }
    /// Starts play as the in-game display does and waits for the gun to unfold.
    void StartPlay() {
        truck->OnGameStart();
        ASSERT_TRUE(StepUntil([] { return DataState::IsPlaying(); }, 2.0));
    }
    float Ground(const Vector3& at) const { return terrain->SampleHeight(at); }

    Terrain* terrain = nullptr;
    PathCreator* road = nullptr;
    std::vector<GameObject*> targets;
    std::vector<StepController*> spots;
    TruckArtilleryController* truck = nullptr;
    PlayerController* player = nullptr;
    Rigidbody* body = nullptr;
    Transform* camera = nullptr;
    Transform* scope = nullptr;
    Transform* drive = nullptr;
    VirtualCamera* driving = nullptr;
};

TEST_F(TruckTest, ThePathHugsTheTerrainAndTheFirstSpotIsPlayed) {
    for (int i = 0; i < road->NumPoints(); ++i) {
        const Vector3 point = road->LocalToWorld(road->GetPoint(i));
        EXPECT_NEAR(point.y, Ground(point) + 0.15f, 1e-3f) << "point " << i;
    }
    EXPECT_EQ(truck->GetTargetStep(), 1);
    EXPECT_EQ(truck->GetCurrentStep(), 1);
    EXPECT_NEAR(spots[0]->transform().Position().y, Ground(spots[0]->transform().Position()),
                1e-3f);
    EXPECT_FALSE(DataState::IsPlaying());

    StartPlay();
    EXPECT_TRUE(SamePose(*camera, *scope));
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);
    EXPECT_TRUE(Outlined(1));
    EXPECT_FALSE(Outlined(2));
    EXPECT_GT(truck->GetArtilleryController()->GetProjectionController()->GetDotCount(), 0);
}

TEST_F(TruckTest, AClearedSpotFoldsDrivesToTheNextSpotAndUnfolds) {
    StartPlay();
    const Vector3 start = truck->transform().Position();
    Kill(1);
    const double killedAt = Time::timeAsDouble();
    ASSERT_TRUE(StepUntil([] { return !DataState::IsPlaying(); }, 3.0));
    EXPECT_NEAR(Time::timeAsDouble() - killedAt, 2.0, 0.05);  // the player controller's 2 s
    EXPECT_EQ(DataState::GameState, GameState::IS_CHANGING_SPOT);

    // The gun folds (0.4 s), then the camera goes to the driving view (0.75 s); only then the truck
    // drives.
    StepSeconds(1.1);
    EXPECT_LT(Vec3::Distance(truck->transform().Position(), start), 1e-3f);
    EXPECT_FALSE(driving->Enabled());
    ASSERT_TRUE(StepUntil([&] { return driving->Enabled(); }, 0.2));
    EXPECT_TRUE(SamePose(*camera, *drive));
    EXPECT_EQ(truck->GetCurrentStep(), 2);
    EXPECT_EQ(truck->GetTargetStep(), 1);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());

    // Driving: 0.5 above the terrain under the path, facing along it.
    Collider* trigger = spots[0]->GetComponent<Collider>();
    ASSERT_TRUE(StepUntil([&] { return !trigger->Enabled(); }, 15.0));
    const Vector3 atTrigger = truck->transform().Position();
    EXPECT_NEAR(atTrigger.y, Ground(atTrigger) + 0.5f, 0.02f);
    EXPECT_GT(glm::dot(truck->transform().Forward(), Vec3::forward), 0.99f);
    EXPECT_GT(truck->speed, 11.0f);

    // It slows down past the trigger, stops, levels itself and hands back control.
    ASSERT_TRUE(StepUntil([] { return DataState::IsPlaying(); }, 3.0));
    const Vector3 stop = truck->transform().Position();
    EXPECT_NEAR(stop.z - atTrigger.z, 4.0f, 1.0f);  // 1 s of deceleration from 12 units/s
    EXPECT_EQ(truck->GetTargetStep(), 2);
    EXPECT_EQ(truck->GetCurrentStep(), 2);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FALSE(driving->Enabled());
    EXPECT_TRUE(SamePose(*camera, *scope));
    // Levelled: no pitch left.
    EXPECT_NEAR(Mathf::DeltaAngle(truck->transform().EulerAngles().x, 0.0f), 0.0f, 0.1f);
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);
    EXPECT_TRUE(Outlined(2));
    EXPECT_FALSE(Outlined(3));
    StepSeconds(0.5);
    EXPECT_EQ(truck->transform().Position(), stop);
}

TEST_F(TruckTest, ASpotFiresOnceAndOnlyForSpotsNotYetPassed) {
    StartPlay();
    DriveTo(3);  // driving to spot 3: the trigger of spot 2 is passed by
    ASSERT_TRUE(StepUntil([&] { return truck->transform().Position().z > 90.0f; }, 15.0));
    EXPECT_TRUE(spots[0]->GetComponent<Collider>()->Enabled());
    EXPECT_TRUE(truck->CanMove());
    ASSERT_TRUE(StepUntil([] { return DataState::IsPlaying(); }, 20.0));
    EXPECT_EQ(truck->GetTargetStep(), 3);
    EXPECT_FALSE(spots[1]->GetComponent<Collider>()->Enabled());

    // Driving on past a used trigger (here by hand) does nothing.
    DriveTo(4);
    ASSERT_TRUE(StepUntil([&] { return truck->transform().Position().z > 200.0f; }, 10.0));
    EXPECT_TRUE(truck->CanMove());
    EXPECT_EQ(truck->GetTargetStep(), 3);
}

TEST_F(TruckTest, AHigherSpotThanExpectedIsAcceptedAndTheTruckSkipsToIt) {
    StartPlay();
    spots[0]->index = 3;  // the next trigger on the road is numbered 3
    DriveTo(2);
    ASSERT_TRUE(StepUntil([] { return DataState::IsPlaying(); }, 20.0));
    EXPECT_LT(truck->transform().Position().z, 100.0f);
    EXPECT_EQ(truck->GetTargetStep(), 3);
    EXPECT_EQ(truck->GetCurrentStep(), 3);
}

TEST_F(TruckTest, UnfoldingWithoutShellsOfTheCurrentKindDrawsNoDotsButPlayGoesOn) {
    StartPlay();
    ProjectionController* projection = truck->GetArtilleryController()->GetProjectionController();
    truck->GetArtilleryController()->GetCurrentBullet()->bulletsCount = 0;
    projection->RemoveAllDots();
    DataState::GameState = GameState::IS_CHANGING_SPOT;
    truck->AssignStepTarget(2);
    ASSERT_TRUE(StepUntil([] { return DataState::IsPlaying(); }, 3.0));
    EXPECT_EQ(projection->GetDotCount(), 0);
    EXPECT_EQ(truck->GetTargetStep(), 2);
}

TEST_F(TruckTest, WithoutTurningOrBackwardsTheTruckKeepsItsHeadingOrFacesThePathsWay) {
    StartPlay();
    truck->speedRotation = 0.0f;
    truck->transform().SetRotation(Quat::Euler(0.0f, 30.0f, 0.0f));
    DriveTo(2);
    StepSeconds(2.0);
    EXPECT_LT(Quat::Angle(truck->transform().Rotation(), Quat::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
    EXPECT_GT(truck->transform().Position().z, 5.0f);

    // Backwards: the distance falls (through the loop to the path's far end) and the nose points
    // the path's way.
    truck->speedRotation = 1.0f;
    truck->isReversePath = true;
    const float before = truck->GetDistanceTravelled();
    StepSeconds(0.5);
    EXPECT_LT(truck->GetDistanceTravelled(), before);
    EXPECT_GT(glm::dot(truck->transform().Forward(), Vec3::forward), 0.99f);
}

TEST_F(TruckTest, WheelsTurnWithTheSpeed) {
    StartPlay();
    WheelController* wheel = truck->GetComponentInChildren<WheelController>();
    truck->speed = 6.0f;
    const Quaternion before = wheel->transform().LocalRotation();
    truck->AnimationWheels();
    // −10 × speed degrees per second about the wheel's own x, for one frame.
    const Quaternion expected = before * Quat::AngleAxis(-60.0f / 60.0f, Vec3::right);
    EXPECT_LT(Quat::Angle(wheel->transform().LocalRotation(), expected), 1e-3f);
}

TEST_F(TruckTest, WithoutAPathNextStepStillFoldsAndMovesTheCamera) {
    truck->pathCreator = nullptr;
    StartPlay();
    const Vector3 start = truck->transform().Position();
    truck->NextStep();
    ASSERT_TRUE(StepUntil([&] { return driving->Enabled(); }, 2.0));
    EXPECT_TRUE(SamePose(*camera, *drive));
    StepSeconds(2.0);
    ExpectStandingAt(start);
}

TEST_F(TruckTest, NextStepAtTheLastSpotDoesNotDriveOn) {
    StartPlay();
    truck->_targetStep = truck->_currentStep = 4;  // past the level's three spots
    truck->NextStep();
    ASSERT_TRUE(StepUntil([&] { return driving->Enabled(); }, 2.0));
    EXPECT_EQ(truck->GetCurrentStep(), 4);
    const Vector3 start = truck->transform().Position();
    StepSeconds(2.0);
    ExpectStandingAt(start);
}

TEST_F(TruckTest, HealthAtZeroBlowsTheTruckUpAfterTheCameraMoveAndLoses) {
    auto* health = Scene().CreateObject("health").AddComponent<HealthPlayerBarController>();
    StartPlay();
    GameObject* intact = truck->child.Get();
    GameObject* broken = truck->childBroken.Get();
    Transform* anchor = truck->explosionTransform.Get();
    health->SetHealth(100);
    EXPECT_EQ(Physics::Gravity(), Vector3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
    EXPECT_NEAR(truck->GetArtilleryController()->pivotRotationY->LocalEulerAngles().y, 90.0f,
                1e-3f);
    StepFrames(4);  // the camera is still on its 0.1 s way to the pose of creation
    EXPECT_TRUE(intact->ActiveSelf());
    EXPECT_FALSE(broken->ActiveSelf());
    EXPECT_EQ(camera->Parent(), &truck->transform());
    StepFrames(4);
    EXPECT_FALSE(intact->ActiveSelf());
    EXPECT_TRUE(broken->ActiveSelf());
    EXPECT_EQ(camera->Parent(), nullptr);  // it stays where the blast leaves it
    EXPECT_GT(anchor->ChildCount(), 0);    // the explosion plays on the anchor
}

}  // namespace
