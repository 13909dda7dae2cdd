/*
 * These tests load the enemy, bullet, prop and effect prefabs by path, place copies in a scene and
 * check that their parts are wired as the controllers need. Some stop at the structure after a few
 * frames: tags, layers, models, muzzles, ragdolls. Others run the behaviour as well, by letting
 * guns fire at a truck or setting off a bomb beside an explosive prop. Guns get their target from
 * the test, and the firing tests also switch the game state to `IN_GAME`. Copies that share a
 * scene are spaced apart so that they do not disturb each other.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/air_defense_controller.h"
#include "enemies/auto_bullet_controller.h"
#include "enemies/crowd_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/ragdoll.h"
#include "enemies/soldier_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/animation/animator.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/layers.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/enemies/hostile_scene.h"
#include "weapons/bullet_controller.h"
#include "weapons/canon_controller.h"

namespace {

using namespace hostiletest;

class HostilePrefabsTest : public HostileSceneTest {
protected:
    GameObject& Spawn(const std::string& path, const Vector3& position = Vec3::zero) {
        const PrefabPtr prefab = Resources::Load<Prefab>(path);
        // A fatal assertion needs a function returning void, so a missing prefab is recorded as a
        // plain failure. The empty "missing" object then gives the caller a valid reference, on
        // which its own component checks can fail.
        EXPECT_TRUE(prefab) << path;
        if (!prefab) return Scene().CreateObject("missing");
        return Instantiate(*prefab, position, Quat::identity);
    }
};

TEST_F(HostilePrefabsTest, EveryEffectPlaysAndCleansItselfUp) {
    for (const char* name : {"Explosion", "BulletExplosion", "BulletBigExplosion",
                             "BulletFastExplosion", "GroundExplosion"}) {
        SCOPED_TRACE(name);
        // The `Ref` turns false once the object is destroyed, so it can be tested after the effect
        // has removed itself; a plain reference would dangle.
        const Ref<GameObject> effect(Spawn(std::string("Prefabs/ParticleSystem/") + name));
        StepFrames(3);
        ASSERT_TRUE(effect);
        // The count is summed over the effect's whole hierarchy, so the limits apply to the blast
        // as a whole and not to a single particle system.
        int particles = 0;
        for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>()) {
            particles += system->particleCount();
        }
        EXPECT_GT(particles, 20);
        EXPECT_LT(particles, 260);  // tens, not hundreds, per blast
        StepSeconds(8.0);           // the longest, a vehicle's death, smokes for about 6.5 s
        EXPECT_FALSE(effect);       // a copy made outside the pool destroys itself when done
    }
}

TEST_F(HostilePrefabsTest, EveryVehicleIsATargetWithAGunABarAndBothModels) {
    struct Case {
        const char* path;
        const char* gunPath;  // where levels set the gun's target ("" for the root)
        bool rockets;
        float loftDegrees;  // the muzzle's rise over the gun's forward
    };
    const Case cases[] = {{"Prefabs/Enemies/Tank", "Turret", false, 0.0f},
                          {"Prefabs/Enemies/ArmoredCar", "Turret", false, 0.0f},
                          {"Prefabs/Enemies/RocketLauncher", "Pod", true, 25.0f},
                          {"Prefabs/Enemies/AttackDrone", "", false, 0.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // `x` grows before use, placing the vehicles at 60, 120, 180 and 240.
        GameObject& vehicle = Spawn(c.path, {x += 60.0f, 0.0f, 0.0f});
        StepFrames(2);
        EXPECT_EQ(vehicle.Tag(), "WarVehicle");
        auto* destructible = vehicle.GetComponent<DestructibleController>();
        ASSERT_TRUE(destructible);
        EXPECT_TRUE(destructible->isDestructible);
        ASSERT_TRUE(destructible->model && destructible->modelBroken &&
                    destructible->explosionTransform);
        // The wreck has to start hidden, since `Die` is what swaps it in for the intact model.
        EXPECT_FALSE(destructible->modelBroken->ActiveSelf());
        EXPECT_TRUE(vehicle.GetComponent<TargetToKill>());
        EXPECT_TRUE(vehicle.GetComponent<HealthBarEnemyController>()->healthBarContent);
        // `gunPath` is tested by its first character: an empty path means that the gun sits on the
        // vehicle's root, as on the drone.
        Transform* gunObject =
            *c.gunPath ? vehicle.transform().Find(c.gunPath) : &vehicle.transform();
        ASSERT_TRUE(gunObject);
        auto* gun = gunObject->gameObject().GetComponent<EnemyShootController>();
        ASSERT_TRUE(gun);
        // Among these vehicles only the launcher, which fires rockets, has `isAutoShoot` set.
        EXPECT_EQ(gun->isAutoShoot, c.rockets);
        CanonController* canon = gunObject->gameObject().GetComponentInChildren<CanonController>();
        ASSERT_TRUE(canon && canon->shotPoint);
        // The muzzle fires along the gun's forward (a launcher's pod raised over it).
        const float loft = glm::radians(c.loftDegrees);
        // Shots leave along the shot point's up axis, not its forward. With a loft of 0 the
        // expected direction is the gun's plain forward; with 25 degrees it is about 0.91 forward
        // plus 0.42 up.
        ExpectDirection(canon->shotPoint->Up(),
                        gunObject->Forward() * std::cos(loft) + gunObject->Up() * std::sin(loft));
        for (Outline* outline : vehicle.GetComponentsInChildren<Outline>())
            EXPECT_FALSE(outline->Enabled());

        // `Die` must swap the models within the call, as no frame runs before the checks.
        destructible->Die(false);
        EXPECT_FALSE(destructible->model->ActiveSelf());
        EXPECT_TRUE(destructible->modelBroken->ActiveSelf());
        // The drone is left out because its gun object is the vehicle itself. For the others
        // `ActiveSelf` looks at the gun's own flag, so hiding only a parent would not satisfy the
        // check.
        if (*c.gunPath) {
            EXPECT_FALSE(gunObject->gameObject().ActiveSelf());  // the turret goes with the model
        }
    }
}

TEST_F(HostilePrefabsTest, ShellsFromEachGunLeaveWithoutHittingTheirOwnVehicle) {
    // The target is a bare object without a collider, so shots have nothing to hit there.
    GameObject& truck = Object("Truck", {0.0f, 1.0f, 100.0f});
    DataState::GameState = GameState::IN_GAME;
    float x = -90.0f;
    std::vector<Ref<DestructibleController>> vehicles;
    for (const char* path : {"Prefabs/Enemies/Tank", "Prefabs/Enemies/ArmoredCar",
                             "Prefabs/Enemies/RocketLauncher", "Prefabs/Enemies/AttackDrone"}) {
        // The scope holds back every `Awake` until the target is set, so no gun wakes without one.
        Scene::BuildScope scope(Scene());
        // The vehicles stand at x = -50, -10, 30 and 70, all at z = 0 with the truck 100 ahead.
        GameObject& vehicle = Spawn(path, {x += 40.0f, 0.0f, 0.0f});
        vehicle.GetComponentInChildren<EnemyShootController>()->target = &truck;
        vehicles.emplace_back(vehicle.GetComponent<DestructibleController>());
    }
    StepSeconds(1.5);
    // A shell and a rocket must still exist after 1.5 seconds. Without this the checks below would
    // also pass if no gun had fired.
    EXPECT_FALSE(Scene().FindObjectsOfType<BulletController>().empty());
    EXPECT_FALSE(Scene().FindObjectsOfType<AutoBulletController>().empty());
    for (const auto& vehicle : vehicles)
        EXPECT_FALSE(vehicle->IsDie()) << vehicle->gameObject().Name();
    // Nothing went off at the muzzles.
    for (Transform* root : Scene().RootTransforms()) {
        // An effect of any vehicle would appear as a root object with "Explosion" in its name.
        // Inactive roots are examined too.
        EXPECT_EQ(root->gameObject().Name().find("Explosion"), std::string::npos)
            << root->gameObject().Name();
    }
}

TEST_F(HostilePrefabsTest, RocketsOfALauncherAndAHelicopterWearTheTruckDownNotThemselves) {
    GameObject* truck = nullptr;
    // The box is 2.8 high and centred at 1.4, so the truck stands on y = 0. The last argument
    // hands back the truck's object, which becomes the guns' target.
    HealthPlayerBarController* health = &TruckWithHealth({0.0f, 1.4f, 90.0f}, {2.6f, 2.8f, 7.2f}, &truck);
    std::vector<Ref<HealthBarEnemyController>> shooters;
    for (const auto& [path, at] : {std::pair{"Prefabs/Enemies/RocketLauncher", Vector3(0.0f)},
                                   std::pair{"Prefabs/Enemies/Helicopter", Vector3(25, 12, 20)}}) {
        Scene::BuildScope scope(Scene());
        GameObject& vehicle = Spawn(path, at);
        vehicle.GetComponentInChildren<EnemyShootController>()->target = truck;
        shooters.emplace_back(vehicle.GetComponent<HealthBarEnemyController>());
    }
    // The state changes only after the truck and both shooters are complete, so the 14 seconds of
    // firing start with everything in place.
    DataState::GameState = GameState::IN_GAME;
    StepSeconds(14.0);
    // Three rockets or more from each, every one on the truck.
    const auto* rocket =
        Resources::Load<Prefab>("Prefabs/Bullets/AutoBullet")->Root().GetComponent<AutoBulletController>();
    // Six is three rockets from each of the two shooters. The damage is read from the rocket
    // prefab, so the bound follows its tuning: a damage of 5 would require a health of 70 or less.
    EXPECT_LE(health->GetCurrentHealth(), 100 - 6 * int(rocket->damage));
    for (const auto& shooter : shooters) {
        // A shooter destroyed during the run would leave an empty `Ref`, so this comes before any
        // access through it.
        ASSERT_TRUE(shooter);
        // Full health rules out damage from its own rockets as well as from the other shooter's.
        EXPECT_FLOAT_EQ(shooter->GetCurrentHealth(), shooter->maxHealth)
            << shooter->gameObject().Name();
        // Turned on the truck, the muzzle stands outside the vehicle's own colliders.
        const Vector3 muzzle =
            shooter->GetComponentInChildren<CanonController>()->shotPoint->Position();
        // A muzzle inside a collider would be its own closest point, at distance 0. Requiring more
        // than 0.1 from each collider also leaves a small margin for the rocket to appear in.
        for (const Collider* collider : shooter->GetComponentsInChildren<Collider>())
            EXPECT_GT(Vec3::Distance(collider->ClosestPoint(muzzle), muzzle), 0.1f)
                << shooter->gameObject().Name();
    }
}

TEST_F(HostilePrefabsTest, TheAirDefenceWatchesFromItsTurretOnIgnoreRaycast) {
    GameObject& gun = Spawn("Prefabs/Enemies/AirDefense");
    StepFrames(1);
    auto* defense = gun.GetComponentInChildren<AirDefenseController>();
    ASSERT_TRUE(defense);
    EXPECT_EQ(defense->gameObject().Layer(), Layers::kIgnoreRaycast);
    EXPECT_EQ(defense->gameObject().Tag(), "Untagged");
    // The sphere is looked up on the controller's own object, so the layer and tag checked above
    // are those of the watching volume too.
    auto* volume = defense->GetComponent<SphereCollider>();
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->IsTrigger());
    EXPECT_TRUE(defense->GetComponentInChildren<CanonController>()->shotPoint);
}

TEST_F(HostilePrefabsTest, TheCrowdIsSoldiersWithAnimatorsAndRagdollsAndTheHostagesKneel) {
    GameObject& crowdObject = Spawn("Prefabs/Enemies/SoldierCrowd");
    GameObject& hostageObject = Spawn("Prefabs/Enemies/Hostages", {30.0f, 0.0f, 0.0f});
    StepFrames(2);
    EXPECT_EQ(crowdObject.Tag(), "CrowdSoldiers");
    EXPECT_EQ(hostageObject.Tag(), "Hostage");
    const std::vector<SoldierController*> soldiers =
        crowdObject.GetComponentsInChildren<SoldierController>();
    EXPECT_EQ(soldiers.size(), 6u);
    for (SoldierController* soldier : soldiers) {
        Ragdoll* ragdoll = soldier->GetRagdoll();
        ASSERT_TRUE(ragdoll);
        // One torso, two thighs and two shins make five bodies. A joint ties a body to its parent,
        // so all but the torso carry one, which gives four.
        EXPECT_EQ(ragdoll->Rigidbodies.size(), 5u);  // torso, thighs, shins
        EXPECT_EQ(ragdoll->CharacterJoints.size(), 4u);
        // Kinematic bodies ignore forces and gravity, so the ragdoll does not collapse while the
        // soldier is still animated.
        for (const auto& body : ragdoll->Rigidbodies) EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(soldier->GetComponent<Animator>()->CurrentStateName(),
                  "Idle");  // no path: standing
    }
    EXPECT_EQ(hostageObject.GetComponentsInChildren<Ragdoll>().size(), 3u);
    for (Animator* animator : hostageObject.GetComponentsInChildren<Animator>()) {
        EXPECT_EQ(animator->CurrentStateName(), "Kneel");
    }
}

TEST_F(HostilePrefabsTest, TheRocketAndTheBarrelAreExplosives) {
    // The height of 50 keeps the rocket clear of the blasts set off further down.
    GameObject& rocket = Spawn("Prefabs/Bullets/AutoBullet", {0.0f, 50.0f, 0.0f});
    EXPECT_EQ(rocket.Tag(), "Bullet");
    auto* controller = rocket.GetComponent<AutoBulletController>();
    ASSERT_TRUE(controller && controller->top);
    EXPECT_TRUE(controller->GetExplosiveController());
    // A kinematic body is not moved by forces, so the rocket's flight has to come from its
    // controller.
    EXPECT_TRUE(controller->GetRigidbody()->IsKinematic());

    GameObject& barrel = Spawn("Prefabs/Props/ExplosiveBarrel", {20.0f, 0.0f, 0.0f});
    // The box starts at x = 21.5. The bomb at 17 reaches only to 21, while the barrel at 20 is
    // close enough to free the piece with its own blast.
    FragmentItem& near = Fragment("near", {22.0f, 0.5f, 0.0f});
    StepFrames(1);
    auto* explosive = barrel.GetComponent<ExplosiveController>();
    ASSERT_TRUE(explosive);
    ExplosiveController& bomb = Bomb("bomb", {17.0f, 0.5f, 0.0f}, 4.0f, 2.0f);
    StepPhysics(1);
    bomb.Explode({17.0f, 0.5f, 0.0f});  // reaches the barrel, not the piece beyond it
    EXPECT_TRUE(explosive->HasExplode());
    EXPECT_FALSE(near.isFrozen);  // set free by the barrel's own blast
}

TEST_F(HostilePrefabsTest, ExplosivePropsGoOffAndLeaveTheirWreck) {
    struct Case {
        const char* prefab;
        float radius, radiusEnemy;
    };
    const Case cases[] = {{"Prefabs/Props/ExplosiveBarrel", 9.0f, 5.0f},
                          {"Prefabs/Props/FuelTankSmall", 12.0f, 7.0f},
                          {"Prefabs/Props/AmmoCrate", 10.0f, 6.0f}};
    // The props stand 40 apart and the widest radius is 12, so no blast reaches a neighbour and
    // each prop is still whole when its turn comes.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        x += 40.0f;
        GameObject& prop = Spawn(c.prefab, {x, 0.0f, 0.0f});
        StepFrames(1);
        auto* explosive = prop.GetComponent<ExplosiveController>();
        ASSERT_TRUE(explosive);
        // The radii are whole numbers, which a float holds exactly, so plain equality is enough.
        EXPECT_EQ(explosive->radius, c.radius);
        EXPECT_EQ(explosive->radiusEnemy, c.radiusEnemy);
        // The checks after the blast go through these raw pointers, so both objects have to
        // outlive `Explode`: the model is hidden, not destroyed.
        GameObject* model = explosive->model.Get();
        GameObject* wreck = explosive->modelBroken.Get();
        ASSERT_TRUE(model && wreck);
        // The tag is expected on the model and not on the root that carries the controller, so the
        // blast has to get from the model it finds to the explosive above it.
        EXPECT_TRUE(model->CompareTag("DestructibleItem"));  // what blasts find
        EXPECT_TRUE(model->ActiveSelf());
        EXPECT_FALSE(wreck->ActiveSelf());
        // A blast that reaches the prop's body sets it off; it leaves its wreck.
        ExplosiveController& bomb = Bomb("bomb", {x - 3.0f, 0.5f, 0.0f}, 4.0f, 2.0f);
        // The bomb sits 3 before the prop with a radius of 4, so its sphere passes the prop's
        // origin by 1.
        StepPhysics(1);
        bomb.Explode({x - 3.0f, 0.5f, 0.0f});
        EXPECT_TRUE(explosive->HasExplode());
        EXPECT_FALSE(model->ActiveSelf());
        EXPECT_TRUE(wreck->ActiveSelf());
    }
}

}  // namespace
