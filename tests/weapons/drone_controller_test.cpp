/*
 * Plays the drone's bonus level in a scene built in code and checks aiming, firing, the reload and
 * both ways of winning. The fixture builds level 4 and steps one frame, so each test starts with
 * woken objects and its pointers set. Pointer input goes in through Frame and clicks through the
 * button's onClick, and the results are read back from transforms, components and the shells in
 * the scene. The game state is the global DataState::GameState, so a test that needs play sets
 * IN_GAME itself before it drags or calls OnStart.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/explosive_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "tests/weapons/drive_test_scene.h"
#include "weapons/ac130_controller.h"
#include "weapons/bullet_controller.h"
#include "weapons/drone_controller.h"
#include "weapons/end_bonus_level.h"
#include "weapons/fire_button_controller.h"
#include "weapons/reload_controller.h"

namespace {

using namespace drivetest;
using Assets::Scripts::Global::GameManager;

/// A bonus level: the drone rig 60 above the ground with the gunship, a
/// target left on the ground, the fire button and the reload.
class DroneTest : public DriveSceneTest {
protected:
    DroneTest() {
        // Chosen before any object exists, so whatever reads the level while waking finds 4.
        PlayLevel(4);
        Build();
        StepFrames(1);
    }

    /// One build, as a scene load makes it: every object exists before any wakes.
    void Build() {
        // Held until Build returns, so the references assigned after AddComponent, such as the
        // button's, are in place before anything wakes.
        Scene::BuildScope building(Scene());
        MakeTerrain(0.0f);
        Scene().CreateObject("GameManager").AddComponent<GameManager>();
        Scene().CreateObject("Reload").AddComponent<ReloadController>();
        GameObject& buttonObject = Scene().CreateObject("FireButton");
        fireButton = buttonObject.AddComponent<Button>();
        buttonObject.AddComponent<FireButtonController>()->button = fireButton;
        target = &Scene().CreateObject("target");
        // 60 ahead of and 60 below the rig's origin: seen from there it is 45° below the horizon,
        // well inside the pitch limits.
        target->transform().SetPosition({0.0f, 0.0f, 60.0f});
        target->AddComponent<TargetToKill>();
        target->AddComponent<DestructibleController>();
        GameObject& rig =
            Spawn("Prefabs/Player/DroneRig", {0.0f, 60.0f, 0.0f}, [&](GameObject& copy) {
                // A prefab cannot refer to an object of this scene, so the pivot is set on the
                // copy.
                copy.GetComponent<DroneController>()->targetPivot = &target->transform();
            });
        drone = rig.GetComponent<DroneController>();
        gun = drone->modelToRotate.Get();
        // The argument includes inactive objects, so the lookup does not depend on the gunship
        // being shown.
        gunship = rig.GetComponentInChildren<AC130Controller>(true);
        camera = rig.transform().Find("GunRig/Main Camera");
    }

    std::vector<BulletController*> Shells() {
        return Scene().FindObjectsOfType<BulletController>();
    }
    /// Drags the pointer by `pixels` over one frame (pressing first when asked).
    void Drag(const Vector2& pixels, bool press = false) {
        // The press gets a frame of its own, so the move that follows is a pure drag. The pointer
        // stays down afterwards: later drags carry on from there until a test sends PointerUp.
        if (press) Frame([](InputState& in) { in.PointerDown({540.0f, 960.0f}); });
        Frame([&](InputState& in) { in.PointerMove(in.PointerPosition() + pixels); });
    }
    // World angles, with positive x looking down; a negative pitch reads back near 360.
    float Pitch() const { return gun->EulerAngles().x; }
    float Yaw() const { return gun->EulerAngles().y; }

    GameObject* target = nullptr;
    Button* fireButton = nullptr;
    DroneController* drone = nullptr;
    Transform* gun = nullptr;
    AC130Controller* gunship = nullptr;
    Transform* camera = nullptr;
};

TEST_F(DroneTest, PlayStartsWithTheGunshipHiddenAndTheRigOnTheLevelsCentre) {
    // Shown until play starts, so the later check proves that OnStart hid it.
    EXPECT_TRUE(gunship->gameObject().ActiveSelf());
    DataState::GameState = GameState::IN_GAME;
    drone->OnStart();
    EXPECT_FALSE(gunship->gameObject().ActiveSelf());
    const Vector3 toTarget = Vec3::Normalize(target->transform().Position() - gun->Position());
    // A dot product above 0.9999 means less than about 0.8° off the target.
    EXPECT_GT(glm::dot(gun->Forward(), toTarget), 0.9999f);
}

TEST_F(DroneTest, AimingKeepsThePitchBetween5And85DegreesBelowTheHorizon) {
    DataState::GameState = GameState::IN_GAME;
    gun->SetEulerAngles({80.0f, 10.0f, 0.0f});
    // Dragging down 200 pixels is 20 axis units: 10° lower at 0.5° a unit, stopped at 85.
    Drag({0.0f, -200.0f}, true);
    // 80 + 10 would be 90; the gun stops at 85 while _yRotation still holds the 90.
    EXPECT_NEAR(Pitch(), 85.0f, 1e-3f);
    EXPECT_NEAR(drone->_yRotation, 90.0f, 1e-3f);  // the pitch before limiting
    // 2000 pixels up is 100°, far past the upper limit from either 85 or 90, so the result must be
    // 5.
    Drag({0.0f, 2000.0f});
    EXPECT_NEAR(Pitch(), 5.0f, 1e-3f);
    // Dragging right turns right; yaws past 180 read as negative and stay continuous.
    Drag({400.0f, 0.0f});
    // 400 pixels is 40 axis units, or 20°, added to the starting yaw of 10.
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    Frame([](InputState& in) { in.PointerUp(in.PointerPosition()); });
    gun->SetEulerAngles({-10.0f, 200.0f, 0.0f});  // read back as 350°: counts as −10, raised to 5
    drone->Aim();  // a still aiming step
    // Limiting the raw 350 would give 85; only the signed reading of −10 ends at 5.
    EXPECT_NEAR(Pitch(), 5.0f, 1e-3f);
    EXPECT_NEAR(Yaw(), 200.0f, 1e-3f);
    EXPECT_NEAR(gun->EulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(DroneTest, ADragAimsOnlyFromAPressDuringPlay) {
    gun->SetEulerAngles({40.0f, 0.0f, 0.0f});
    Drag({0.0f, -100.0f}, true);  // pressed behind the menu: not seen
    DataState::GameState = GameState::IN_GAME;
    Drag({0.0f, -100.0f});
    // Had both drags counted, 5° each, the pitch would be 50 here. A pointer still held from the
    // menu does not start aiming once play begins.
    EXPECT_NEAR(Pitch(), 40.0f, 1e-3f);
    Frame([](InputState& in) { in.PointerUp(in.PointerPosition()); });
    Drag({0.0f, -100.0f}, true);
    EXPECT_NEAR(Pitch(), 45.0f, 1e-3f);
}

TEST_F(DroneTest, EachClickFiresAStraightBigShellWhenLoaded) {
    const PrefabPtr classic = Resources::Load<Prefab>("Prefabs/Bullets/bullet-classic");
    ASSERT_TRUE(classic);
    const Vector3 resourceScale = classic->Root().transform().LocalScale();
    gun->SetEulerAngles({30.0f, 0.0f, 0.0f});
    // Measured after the gun is turned, since turning it moves the muzzle.
    const Vector3 muzzle = drone->bulletPosition->Position();
    const Vector3 direction = Vec3::Normalize(muzzle - gun->Position());
    fireButton->onClick.Invoke();  // firing is not tied to the game state
    const std::vector<BulletController*> fired = Shells();
    ASSERT_EQ(fired.size(), 1u);
    BulletController* shell = fired[0];
    ExplosiveController* explosive = shell->GetExplosiveController();
    ASSERT_TRUE(explosive);
    EXPECT_EQ(explosive->radius, 30.0f);
    EXPECT_EQ(explosive->radiusEnemy, 30.0f);
    EXPECT_EQ(shell->speed, 100.0f);
    // Compared with the prefab's own scale, so the factor 3 holds whatever size the shell is
    // authored at.
    EXPECT_EQ(shell->transform().LocalScale(), resourceScale * 3.0f);
    EXPECT_FALSE(shell->GetRigidbody()->UseGravity());
    EXPECT_GT(glm::dot(shell->transform().Forward(), direction), 0.9999f);
    StepFrames(6);  // 0.1 s at 100 units/s, in a straight line from the muzzle
    const Vector3 flown = shell->transform().Position() - muzzle;
    EXPECT_NEAR(glm::length(flown), 10.0f, 1.0f);
    EXPECT_GT(glm::dot(Vec3::Normalize(flown), direction), 0.999f);
}

TEST_F(DroneTest, AClickDuringTheReloadFiresNothingAndDoesNotRestartIt) {
    ReloadController* reload = Scene().FindObjectOfType<ReloadController>();
    fireButton->onClick.Invoke();
    // The click runs its handlers at once, so no game time passes between the shot and this
    // reading.
    const double firedAt = Time::timeAsDouble();
    ASSERT_FALSE(reload->IsReload());
    StepSeconds(0.5);
    fireButton->onClick.Invoke();
    // In 0.5 s the first shell covers about 50 units, less than the 60 down to the ground, so it
    // is still there to be counted.
    EXPECT_EQ(Shells().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return reload->IsReload(); }, 3.0));
    // A countdown restarted by the second click would end at 2.0 s, well outside the tolerance.
    EXPECT_NEAR(Time::timeAsDouble() - firedAt, 1.5, 0.05);  // the drone's authored reload time
}

TEST_F(DroneTest, WinningShowsTheGunshipAndReturnsTheCamera) {
    const Vector3 initial = camera->LocalPosition();
    DataState::GameState = GameState::IN_GAME;
    drone->OnStart();
    // Moved away by hand, so that the return to the initial position can be seen.
    camera->SetLocalPosition({0.0f, 0.6f, -2.5f});
    camera->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    drone->Win();
    EXPECT_TRUE(gunship->gameObject().ActiveSelf());
    // The gun's angles are set within Win itself, before any frame runs; the camera gets 0.55 s to
    // come back.
    EXPECT_LT(Vec3::Distance(gun->LocalEulerAngles(), {50.0f, 0.0f, 0.0f}), 1e-3f);
    StepSeconds(0.55);
    EXPECT_LT(Vec3::Distance(camera->LocalPosition(), initial), 1e-3f);
}

TEST_F(DroneTest, TheEndTriggerWinsTheLevelWithTargetsLeft) {
    {
        Scene::BuildScope scope(Scene());
        GameObject& end = Scene().CreateObject("End");
        // Level with the rig but 100 ahead: the box spans z 98 to 102, so the rig at z 0 starts
        // outside it.
        end.transform().SetPosition({0.0f, 60.0f, 100.0f});
        auto* box = end.AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({20.0f, 20.0f, 4.0f});
        end.AddComponent<EndBonusLevel>();
    }
    const Vector3 initial = camera->LocalPosition();
    DataState::GameState = GameState::IN_GAME;
    drone->OnStart();
    StepFrames(3);
    // Guards the rest of the test: the win must not have come from starting play or from the
    // trigger merely existing.
    ASSERT_TRUE(DataState::IsPlaying());  // the target is still alive
    camera->SetLocalPosition({0.0f, 0.6f, -2.5f});
    drone->transform().SetPosition({0.0f, 60.0f, 100.0f});
    // The rig was placed inside the box directly, so physics needs to step before the overlap is
    // reported.
    StepFrames(2);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    // The target lives, so the win can only have come from the trigger.
    EXPECT_FALSE(target->GetComponent<DestructibleController>()->IsDie());
    EXPECT_TRUE(gunship->gameObject().ActiveSelf());
    StepSeconds(0.55);
    EXPECT_LT(Vec3::Distance(camera->LocalPosition(), initial), 1e-3f);
}

}  // namespace
