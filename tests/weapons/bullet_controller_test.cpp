// One shell on its own: the shell resources, extra gravity, straight flight
// and what its trigger explodes on.

#include "weapons/bullet_controller.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "enemies/explosive_controller.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Each test spawns shells from their real prefabs on a chosen level and watches the body through
// physics steps. The level handlers are a shared instance, so they are reset before and after each
// test to keep one test's level out of the next.
class BulletControllerTest : public testsupport::EngineTest {
protected:
    BulletControllerTest() { Assets::Scripts::Utils::LevelHandlers::ResetInstance(); }
    ~BulletControllerTest() override { Assets::Scripts::Utils::LevelHandlers::ResetInstance(); }

    /// A level scene's game manager (the bonus flag comes from it) on the stored level.
    void Level(int32_t level) {
        // The level is stored before the manager is created, because the manager supplies the
        // bonus flag for that level.
        LevelDatabase::SetCurrentLevel(level);
        Scene().CreateObject("GameManager").AddComponent<Assets::Scripts::Global::GameManager>();
    }
    BulletController& Shell(const std::string& resource, const Vector3& at) {
        const auto prefab = Resources::Load<Prefab>("Prefabs/Bullets/" + resource);
        EXPECT_NE(prefab, nullptr) << resource;
        return *Instantiate(*prefab, at, Quat::identity).GetComponent<BulletController>();
    }
    // The box is 1 thick along x, the direction of flight in the test that uses it: a wall at x =
    // 5 spans 4.5 to 5.5.
    GameObject& Wall(const std::string& tag, const Vector3& at) {
        GameObject& wall = Scene().CreateObject("Wall " + tag);
        wall.SetTag(tag);
        wall.transform().SetPosition(at);
        wall.AddComponent<BoxCollider>()->SetSize({1.0f, 10.0f, 10.0f});
        return wall;
    }
};

TEST_F(BulletControllerTest, EveryShellResourceIsABodyWithATriggerAnExplosiveAndAModel) {
    Level(1);
    struct Case {
        const char* resource;
        BulletType type;
    };
    for (const Case& c :
         {Case{"bullet-classic", BulletType::CLASSIC}, Case{"bullet-big", BulletType::BIG},
          Case{"bullet-fast", BulletType::FAST}, Case{"bullet-salve", BulletType::SALVE}}) {
        SCOPED_TRACE(c.resource);
        BulletController& shell = Shell(c.resource, Vec3::zero);
        EXPECT_EQ(shell.bulletType, c.type);
        EXPECT_TRUE(shell.gameObject().CompareTag("Bullet"));
        ASSERT_NE(shell.GetRigidbody(), nullptr);
        EXPECT_TRUE(shell.GetRigidbody()->UseGravity());
        // With drag, a shell would lose speed along the way and fall short of a drag-free arc.
        EXPECT_FLOAT_EQ(shell.GetRigidbody()->Drag(), 0.0f);
        EXPECT_NE(shell.GetExplosiveController(), nullptr);
        const auto colliders = shell.GetComponentsInChildren<Collider>();
        ASSERT_FALSE(colliders.empty());
        // Each collider has to be a trigger, so that a shell reports what it touches without being
        // pushed or stopped by it.
        for (const Collider* collider : colliders) EXPECT_TRUE(collider->IsTrigger());
        EXPECT_NE(shell.GetComponentInChildren<MeshRenderer>(), nullptr);
        EXPECT_NE(shell.GetComponentInChildren<ParticleSystem>(), nullptr);
    }
    // These two have no fields checked; they only have to load, wake and live through two frames.
    for (const char* path : {"Prefabs/Dots", "Prefabs/Round"}) {
        const auto prefab = Resources::Load<Prefab>(path);
        ASSERT_NE(prefab, nullptr) << path;
        Instantiate(*prefab);
    }
    StepFrames(2);
}

TEST_F(BulletControllerTest, ABallisticShellFallsAtItsSpeedFactorTimesTheWorldGravity) {
    Level(1);
    BulletController& shell = Shell("bullet-classic", {0.0f, 100.0f, 0.0f});
    shell.speed = 1.5f;
    StepSeconds(0.5);
    // World gravity is 25 here, so half a second at factor 1.5 gives −18.75. Plain gravity would
    // give −12.5, well outside the tolerance of 1.
    EXPECT_NEAR(shell.GetRigidbody()->Velocity().y, -25.0f * 1.5f * 0.5f, 1.0f);
}

TEST_F(BulletControllerTest, OnABonusLevelShellsFallAtTheWorldGravityOnly) {
    Level(4);
    BulletController& shell = Shell("bullet-classic", {0.0f, 100.0f, 0.0f});
    // The same factor as in the test above, so the level alone accounts for the slower fall to
    // −12.5.
    shell.speed = 1.5f;
    StepSeconds(0.5);
    EXPECT_NEAR(shell.GetRigidbody()->Velocity().y, -25.0f * 0.5f, 1.0f);
}

TEST_F(BulletControllerTest, AStraightShellFliesAtItsSpeedAlongItsDirection) {
    Level(1);
    BulletController& shell = Shell("bullet-classic", {0.0f, 50.0f, 0.0f});
    shell.GetRigidbody()->SetUseGravity(false);
    // This flag selects straight flight, where speed is units per second along the direction
    // instead of a gravity factor. Body gravity is switched off separately, just above.
    shell.isGravityFixed = true;
    shell.speed = 100.0f;
    shell.SetDirection({0.0f, 0.0f, 1.0f});
    StepSeconds(0.5);
    // 100 units/s for 0.5 s is 50; the tolerance of 2 is the distance covered in one 0.02 s
    // physics step.
    EXPECT_NEAR(shell.transform().Position().z, 50.0f, 2.0f);
    EXPECT_NEAR(shell.transform().Position().y, 50.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(shell.transform().Forward(), Vec3::forward), 1.0f, 1e-5f);
}

TEST_F(BulletControllerTest, ItPassesThroughThePlayerAndExplodesOnTheGround) {
    Level(1);
    // Without gravity the shell stays at y = 0 and moves only along x, so the timings below follow
    // from its velocity alone.
    Physics::SetGravity(Vec3::zero);
    Wall("Player", {5.0f, 0.0f, 0.0f});
    Wall("Ground", {12.0f, 0.0f, 0.0f});
    BulletController& shell = Shell("bullet-classic", Vec3::zero);
    // The explosion destroys the shell, after which a plain reference would dangle; the Ref then
    // reads as false.
    const Ref<BulletController> flying(shell);
    shell.speed = 1.0f;
    shell.GetRigidbody()->SetVelocity({20.0f, 0.0f, 0.0f});
    // At 20 units/s the shell is now near x = 9, past the player wall and short of the ground
    // wall, which begins at 11.5.
    StepSeconds(0.45);  // through the truck
    ASSERT_TRUE(flying);
    EXPECT_FALSE(flying->GetExplosiveController()->HasExplode());
    StepSeconds(0.3);
    EXPECT_FALSE(flying);
}

TEST_F(BulletControllerTest, AShellTooFastToTouchTheTerrainSurfaceStillExplodesOnIt) {
    Level(1);
    GameObject& ground = Scene().CreateObject("Ground");
    ground.SetTag("Ground");
    // A terrain extends from its corner, so this offset centres the 100 × 100 field under the
    // shell.
    ground.transform().SetPosition({-50.0f, 0.0f, -50.0f});
    auto* terrain = ground.AddComponent<Terrain>();
    terrain->SetSize({100.0f, 10.0f, 100.0f});
    terrain->SetHeights(2, std::vector<float>(4, 0.0f));
    ground.AddComponent<TerrainCollider>();
    // 4 m a step: the trigger is over the surface in one step and under it in the next.
    BulletController& shell = Shell("bullet-fast", {0.0f, 10.0f, 0.0f});
    const Ref<BulletController> flying(shell);
    shell.GetRigidbody()->SetVelocity({0.0f, -200.0f, 0.0f});
    // Six frames are 0.1 s, or five physics steps: the height goes roughly 10, 6, 2, −2, so the
    // crossing falls well inside the wait.
    StepFrames(6);
    EXPECT_FALSE(flying);
}

}  // namespace
