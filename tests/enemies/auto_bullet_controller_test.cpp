#include <gtest/gtest.h>

#include "enemies/air_defense_controller.h"
#include "enemies/auto_bullet_controller.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "tests/enemies/hostile_scene.h"
#include "ui/health_player_bar_controller.h"
#include "weapons/bullet_controller.h"
#include "weapons/canon_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace {

using namespace hostiletest;

class AutoBulletControllerTest : public HostileSceneTest {
protected:
    AutoBulletController& Rocket(const Vector3& position, const Vector3& heading) {
        const PrefabPtr prefab = Resources::Load<Prefab>("Prefabs/Bullets/AutoBullet");
        EXPECT_TRUE(prefab);
        return *Instantiate(*prefab, position, Quat::LookRotation(heading))
                    .GetComponent<AutoBulletController>();
    }
    /// A player's classic shell at rest (no gravity in these scenes).
    BulletController& PlayerShell(const Vector3& position) {
        const PrefabPtr prefab = Resources::Load<Prefab>("Prefabs/Bullets/bullet-classic");
        EXPECT_TRUE(prefab);
        auto* shell =
            Instantiate(*prefab, position, Quat::identity).GetComponent<BulletController>();
        shell->isFromPlayer = true;
        return *shell;
    }
};

TEST_F(AutoBulletControllerTest, ARocketFliesAlongItsNoseAndTurnsTowardItsTarget) {
    AutoBulletController& rocket = Rocket(Vec3::zero, Vec3::forward);
    StepFrames(30);
    const Vector3 straight = rocket.transform().Position();
    EXPECT_NEAR(straight.z, rocket.speed * 30.0f * float(Time::kHeadlessFrameTime), 0.05f);
    EXPECT_NEAR(straight.x, 0.0f, 1e-4f);
    GameObject& target = Object("target", straight + Vector3(200.0f, 0.0f, 0.0f));
    rocket.SetTarget(&target);
    StepFrames(30);
    const Vector3 heading = rocket.transform().Forward();
    EXPECT_GT(heading.x, 0.5f);  // the nose came round toward +x
    EXPECT_GT(rocket.transform().Position().x, straight.x);
}

TEST_F(AutoBulletControllerTest, ARocketOnTheTruckTakesItsWholeDamageOffTheHealthWithoutExploding) {
    HealthPlayerBarController* health = &TruckWithHealth({0.0f, 0.0f, 10.0f}, {3.0f, 3.0f, 6.0f});
    FragmentItem& nearby = Fragment("nearby", {2.0f, 0.0f, 8.0f});
    StepFrames(1);
    const int32_t before = health->GetCurrentHealth();
    AutoBulletController& rocket = Rocket(Vec3::zero, Vec3::forward);
    rocket.damage = 12.7f;
    const Ref<AutoBulletController> flying(rocket);
    StepSeconds(0.5);
    EXPECT_FALSE(flying);  // gone on contact
    EXPECT_EQ(health->GetCurrentHealth(), before - 12);
    EXPECT_TRUE(nearby.isFrozen);  // no blast
}

TEST_F(AutoBulletControllerTest, ARocketExplodesOnTheGroundWithItsOwnRadii) {
    Body("Ground", {0.0f, -1.0f, 0.0f}, "Ground", true, {100.0f, 1.0f, 100.0f});
    FragmentItem& nearby = Fragment("nearby", {3.0f, 0.0f, 0.0f});
    StepFrames(1);
    AutoBulletController& rocket = Rocket({0.0f, 5.0f, 0.0f}, Vec3::down);
    const Ref<AutoBulletController> flying(rocket);
    StepSeconds(0.5);
    EXPECT_FALSE(flying);
    EXPECT_FALSE(nearby.isFrozen);
}

TEST_F(AutoBulletControllerTest, AnInterceptorMeetingAShellDestroysItWithoutTheShellsBlast) {
    FragmentItem& inShellRange = Fragment("in the shell's range only", {9.0f, 20.0f, 0.0f});
    StepFrames(1);
    BulletController& shell = PlayerShell({0.0f, 20.0f, 0.0f});
    const Ref<BulletController> shellRef(shell);
    AutoBulletController& interceptor =
        Rocket({0.0f, 20.0f, -0.5f}, Vec3::forward);  // already touching it
    interceptor.isFromAirDefense = true;
    interceptor.SetTarget(&shell.gameObject());
    const Ref<AutoBulletController> flying(interceptor);
    StepPhysics(2);
    StepFrames(1);
    EXPECT_FALSE(shellRef);
    EXPECT_FALSE(flying);
    EXPECT_TRUE(inShellRange.isFrozen);  // the rocket's own 8-unit blast does not reach it
}

TEST_F(AutoBulletControllerTest, AnInterceptorLookingAheadSetsTheShellOffWhereItMeetsIt) {
    AutoBulletController& interceptor = Rocket({0.0f, 20.0f, -30.0f}, Vec3::forward);
    // Placed on the shell, an interceptor's own trigger would meet it at the next
    // step and destroy it first; without one, the look-ahead alone meets it.
    interceptor.GetComponent<SphereCollider>()->SetEnabled(false);
    interceptor.isFromAirDefense = true;
    interceptor.speed = 200.0f;
    StepPhysics(1);  // flying: its body reports the flight velocity
    const Vector3 ahead = interceptor.transform().Position() + Vector3(0.0f, 0.0f, 2.0f);
    BulletController& shell = PlayerShell(ahead);
    shell.GetRigidbody()->SetVelocity(
        {150.0f, 0.0f, 0.0f});  // crossing fast: gone before the rocket touches it
    const Ref<BulletController> shellRef(shell);
    const Ref<AutoBulletController> flying(interceptor);
    for (int i = 0; i < 10 && flying; ++i) StepFrames(1);
    EXPECT_FALSE(flying);
    ASSERT_TRUE(shellRef);  // flying on, spent
    EXPECT_TRUE(shell.GetExplosiveController()->HasExplode());
    EXPECT_GT(shell.transform().Position().x, 5.0f);
    // Its blast went off at the interceptor (on the line it flew), not where the shell is now.
    int blasts = 0;
    for (Transform* root : Scene().RootTransforms()) {
        if (root->gameObject().Name() != "BulletExplosion") continue;
        ++blasts;
        EXPECT_NEAR(root->Position().x, 0.0f, 1e-3f);
        EXPECT_GT(root->Position().z, ahead.z - 1.0f);  // it flew on while it waited a frame
        EXPECT_LT(root->Position().z, ahead.z + 12.0f);
    }
    EXPECT_EQ(blasts, 1);
}

/// An air-defence gun with a 30-unit trigger volume and a barrel pointing up.
class AirDefenseControllerTest : public AutoBulletControllerTest {
protected:
    AirDefenseControllerTest() {
        Scene::BuildScope scope(Scene());
        GameObject& gunObject = Object("AirDefense", Vec3::zero);
        gunObject.AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* volume = gunObject.AddComponent<SphereCollider>();
        volume->SetIsTrigger(true);
        volume->SetRadius(30.0f);
        GameObject& barrel = Object("Barrel", {0.0f, 2.0f, 0.0f}, &gunObject.transform());
        GameObject& muzzle = Object("Muzzle", {0.0f, 4.0f, 0.0f}, &barrel.transform());
        barrel.AddComponent<CanonController>()->shotPoint = &muzzle.transform();
        gun = gunObject.AddComponent<AirDefenseController>();
    }
    void SetUp() override { StepSeconds(0.1); }  // past the first rest, which counts from time 0
    size_t Interceptors() { return Scene().FindObjectsOfType<AutoBulletController>().size(); }
    /// A shell that enters the volume at the next physics step.
    BulletController& Incoming(bool fromPlayer) {
        BulletController& shell = PlayerShell({10.0f, 15.0f, 5.0f * float(++_shells)});
        shell.isFromPlayer = fromPlayer;
        return shell;
    }

    AirDefenseController* gun = nullptr;
    int _shells = 0;
};

TEST_F(AirDefenseControllerTest, APlayerShellDrawsAHomingInterceptorAndTheGunTurnsToward) {
    StepPhysics(1);
    BulletController& shell = Incoming(true);
    StepPhysics(1);
    const std::vector<AutoBulletController*> interceptors =
        Scene().FindObjectsOfType<AutoBulletController>();
    ASSERT_EQ(interceptors.size(), 1u);
    AutoBulletController& interceptor = *interceptors[0];
    EXPECT_TRUE(interceptor.isFromAirDefense);
    EXPECT_FLOAT_EQ(interceptor.speed, 200.0f);
    EXPECT_EQ(interceptor.GetTarget(), &shell.gameObject());
    const Vector3 offset = shell.transform().Position() - gun->transform().Position();
    ExpectDirection(gun->transform().Forward(), {offset.x - 90.0f, 0.0f, offset.z});
}

TEST_F(AirDefenseControllerTest, TheVolumeRestsFor5HundredthsAndIgnoresOtherShells) {
    StepPhysics(1);
    Incoming(true);
    StepPhysics(1);
    EXPECT_EQ(Interceptors(), 1u);
    Incoming(true);  // 0.02 s later
    StepPhysics(1);
    EXPECT_EQ(Interceptors(), 1u);
    Incoming(false);  // not the player's: ignored, and the rest is not restarted
    StepPhysics(1);
    EXPECT_EQ(Interceptors(), 1u);
    Incoming(true);  // 0.06 s after the first
    StepPhysics(1);
    EXPECT_EQ(Interceptors(), 2u);
}

}  // namespace
