/*
 * Exercises soldier crowds and the hostage group, built from their prefabs on a static ground
 * slab, through walking, turning, damage, blasts and the ragdolls that follow death. The tests
 * spawn their groups, step frames so that the components get going, then act and read the outcome
 * from animator states, tags, haptic pulses, the player's count of targets or the motion of the
 * bodies. Settings that a component needs from the start go in through a callback that runs while
 * the prefab copy is still being built. A crowd counts as a single target, however many soldiers
 * stand under it.
 */
#include <gtest/gtest.h>

#include "enemies/crowd_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/movement_controller.h"
#include "enemies/ragdoll.h"
#include "enemies/soldier_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/animation/animator.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/path/path_creator.h"
#include "platform/physics/character_joint.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/enemies/hostile_scene.h"

namespace {

using namespace hostiletest;

/// The soldier crowd and hostage prefabs on flat ground, under the game's gravity.
class CrowdControllerTest : public HostileSceneTest {
protected:
    CrowdControllerTest() {
        Physics::SetGravity({0.0f, -25.0f, 0.0f});
        GameObject& ground = Object("Ground", {0.0f, -0.5f, 0.0f});  // static, as the terrain is
        ground.SetTag("Ground");
        // The slab is 1 unit high and centred at y = -0.5, so its top lies at y = 0, the height at
        // which the tests place their groups. It reaches 100 units from the origin along x and z,
        // which leaves room for groups set 30 units apart.
        ground.AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }
    // Copies the prefab into the scene without rotation and hands back a reference to the copy.
    // The callback runs inside the build scope, which closes only on return, so links such as a
    // path can be set while the copy is still being built.
    GameObject& Spawn(const std::string& path, const Vector3& position,
                      const std::function<void(GameObject&)>& beforeAwake = {}) {
        const PrefabPtr prefab = Resources::Load<Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        Scene::BuildScope scope(Scene());
        GameObject& copy = Instantiate(*prefab, position, Quat::identity);
        if (beforeAwake) beforeAwake(copy);
        return copy;
    }
    CrowdController& Crowd(const Vector3& position,
                           const std::function<void(GameObject&)>& beforeAwake = {}) {
        return *Spawn("Prefabs/Enemies/SoldierCrowd", position, beforeAwake)
                    .GetComponent<CrowdController>();
    }
    // Gathers the soldiers afresh from the group's children on each call, so it can be called
    // again after the group has died.
    static std::vector<SoldierController*> Soldiers(const CrowdController& crowd) {
        return crowd.GetComponentsInChildren<SoldierController>();
    }
    PathCreator& Path(const Vector3& from, const Vector3& to) {
        auto* path = Object("Path", Vec3::zero).AddComponent<PathCreator>();
        // The control points lie at even thirds of the segment, which makes the path straight.
        // From z = 0 to z = 80 they fall at about 0, 26.7, 53.3 and 80.
        path->controlPoints = {from, from + (to - from) / 3.0f, from + (to - from) * (2.0f / 3.0f),
                               to};
        return *path;
    }
};

TEST_F(CrowdControllerTest, AGroupWithAPathWalksUnlessItMayNotAndOneWithoutStands) {
    PathCreator& path = Path({0, 0, 0}, {0, 0, 80});
    CrowdController& walking = Crowd(Vec3::zero, [&](GameObject& crowd) {
        crowd.GetComponent<MovementController>()->pathCreator = &path;
    });
    CrowdController& held = Crowd({30.0f, 0.0f, 0.0f}, [&](GameObject& crowd) {
        crowd.GetComponent<MovementController>()->pathCreator = &path;
        // This group has the same path as the first one, so canWalk is the only setting that
        // separates the two.
        crowd.GetComponent<CrowdController>()->canWalk = false;
    });
    CrowdController& standing = Crowd({-30.0f, 0.0f, 0.0f});
    StepFrames(20);
    for (SoldierController* soldier : Soldiers(walking)) {
        EXPECT_EQ(soldier->GetComponent<Animator>()->CurrentStateName(), "Walk");
    }
    for (const CrowdController* crowd : {&held, &standing}) {
        for (SoldierController* soldier : Soldiers(*crowd)) {
            EXPECT_EQ(soldier->GetComponent<Animator>()->CurrentStateName(), "Idle");
        }
    }
    EXPECT_GT(held.transform().Position().z, 0.0f);  // it moves along the path all the same
    // The group was walking until here and still has its path, so the change of state one frame
    // later comes from this call.
    walking.Idle();
    StepFrames(1);
    EXPECT_EQ(Soldiers(walking)[0]->GetComponent<Animator>()->CurrentStateName(), "Idle");
}

TEST_F(CrowdControllerTest, SoldiersTurnGraduallyTowardTheWalkingDirection) {
    CrowdController& crowd = Crowd(Vec3::zero);
    StepFrames(1);
    SoldierController& soldier = *Soldiers(crowd)[1];
    const float before = Vec3::Angle(soldier.transform().Forward(), Vec3::right);
    // No frame passes between the two angle readings, so the difference between them is the work
    // of this single call.
    crowd.LookRotation(Vec3::right, 4.0f);
    const float after = Vec3::Angle(soldier.transform().Forward(), Vec3::right);
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.5f * before);  // a step of frame time × 4, not all the way
    ExpectDirection(crowd.transform().Forward(), Vec3::forward);  // the group itself does not turn
}

TEST_F(CrowdControllerTest, ABlastKillsTheWholeGroupIntoRagdollsThrownUpAndOut) {
    PlayerController& player = Player();
    CrowdController& crowd = Crowd({0.0f, 0.0f, 20.0f});
    StepFrames(2);
    // The whole group stands on the player's list as one entry. Checking for 1 here gives the
    // later drop to 0 its meaning.
    ASSERT_EQ(player.GetRemainingTargetToKills(), 1);
    ExplosiveController& shell = Bomb("shell", {0.0f, 0.5f, 22.0f}, 10.0f, 5.0f);
    // The blast takes effect within the call: death, the count, the tag and the ragdoll switches
    // are read below without stepping a frame.
    shell.Explode(shell.transform().Position());
    EXPECT_TRUE(crowd.IsDie());
    EXPECT_EQ(player.GetRemainingTargetToKills(), 0);
    EXPECT_EQ(crowd.gameObject().Tag(), "Untagged");
    EXPECT_EQ(PulsesOf(HapticType::Success), 1);
    for (SoldierController* soldier : Soldiers(crowd)) {
        Ragdoll* ragdoll = soldier->GetRagdoll();
        EXPECT_FALSE(ragdoll->RagdollAnimator->Enabled());
        // A kinematic body ignores forces, so each one must be released before the blast can throw
        // it. The animator must be off as well, or it would go on posing the same bones.
        for (const auto& body : ragdoll->Rigidbodies) EXPECT_FALSE(body->IsKinematic());
        for (const auto& joint : ragdoll->CharacterJoints) {
            EXPECT_TRUE(joint->EnableProjection());
            EXPECT_FLOAT_EQ(joint->ProjectionDistance(), 0.01f);
        }
    }
    // The push shows up as velocity only once physics has stepped. A single step keeps gravity and
    // collisions from hiding the direction of the throw.
    StepPhysics(1);
    // Pushed from the ground under the group's centre: up, and away from it.
    int upAndOut = 0;
    int bodies = 0;
    for (SoldierController* soldier : Soldiers(crowd)) {
        Rigidbody& torso = *soldier->GetRagdoll()->Rigidbodies[0].Get();
        const Vector3 away = torso.WorldCenterOfMass() - crowd.transform().Position();
        const Vector3 velocity = torso.Velocity();
        // The comparison adds 1 or 0. Heights are dropped from the dot product so that only
        // horizontal motion decides "out": an offset of (1, 0) in x and z with a velocity of (2,
        // -1) gives 2, which counts if the torso also rises.
        upAndOut += velocity.y > 0.0f &&
                    glm::dot(Vector3(away.x, 0, away.z), Vector3(velocity.x, 0, velocity.z)) > 0.0f;
        ++bodies;
    }
    // One torso may miss the test. For a body almost above the centre the horizontal offset is
    // close to zero, and small sideways motion then settles the sign.
    EXPECT_GE(upAndOut, bodies - 1);

    Bomb("second", {0.0f, 0.5f, 22.0f}, 10.0f, 5.0f).Explode({0.0f, 0.5f, 22.0f});
    EXPECT_EQ(PulsesOf(HapticType::Success), 1);  // the second death does nothing
}

TEST_F(CrowdControllerTest, AFallenGroupComesToRestAndSleeps) {
    CrowdController& crowd = Crowd(Vec3::zero);
    StepFrames(2);
    // No bomb is involved here, so the throw comes from the group's own death.
    crowd.Die();
    StepSeconds(15.0);  // thrown up and out, they land, settle and sleep  // thrown up and out,
                        // they land and settle
    int awake = 0;
    for (SoldierController* soldier : Soldiers(crowd)) {
        for (const auto& body : soldier->GetRagdoll()->Rigidbodies) {
            awake += !body->IsSleeping();
            // The slab spans y = -1 to y = 0, so a body below -0.5 would have sunk past its
            // middle. The margin leaves room for limbs that rest slightly into the surface.
            EXPECT_GT(body->transform().Position().y, -0.5f);  // on the ground, not through it
        }
    }
    EXPECT_EQ(awake, 0);
}

TEST_F(CrowdControllerTest, DamageGoesThroughTheBarAndKillsAtZero) {
    CrowdController& crowd = Crowd(Vec3::zero);
    StepFrames(2);
    auto* bar = crowd.GetComponent<HealthBarEnemyController>();
    // The prefab's bar starts at 60: taking 20 leaves 40, and the next hit of 40 brings it to
    // exactly 0, which is enough to kill.
    crowd.TakeDamage(20.0f);
    EXPECT_FALSE(crowd.IsDie());
    EXPECT_FLOAT_EQ(bar->GetCurrentHealth(), 40.0f);
    crowd.TakeDamage(40.0f);
    EXPECT_TRUE(crowd.IsDie());
}

TEST_F(CrowdControllerTest, AHostageReachedByABlastLosesTheLevelAndTheBlastGoesOn) {
    Player();
    GameObject& hostages = Spawn("Prefabs/Enemies/Hostages", {0.0f, 0.0f, 10.0f});
    CrowdController& crowd = Crowd({4.0f, 0.0f, 10.0f});
    DataState::GameState = GameState::IN_GAME;
    StepFrames(2);
    // The bomb goes off midway between the hostages at x = 0 and the crowd at x = 4, so both are 2
    // units from it.
    Bomb("shell", {2.0f, 0.5f, 10.0f}, 10.0f, 5.0f).Explode({2.0f, 0.5f, 10.0f});
    EXPECT_TRUE(hostages.GetComponent<HostageController>()->IsDie());
    EXPECT_EQ(hostages.Tag(), "Untagged");
    // The level is lost as soon as the hostages die, while the same blast still has the crowd to
    // deal with. A change of game state must therefore not cut the blast short.
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
    EXPECT_EQ(PulsesOf(HapticType::Failure), 2);  // the hostages' and the game manager's
    EXPECT_TRUE(crowd.IsDie());                   // hit later in the same blast
    for (Ragdoll* ragdoll : hostages.GetComponentsInChildren<Ragdoll>()) {
        EXPECT_TRUE(ragdoll->IsActive());
    }
}

}  // namespace
