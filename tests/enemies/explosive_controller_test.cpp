/*
 * These tests set off an `ExplosiveController` among vehicles, held fragments and other
 * explosives, then read what the blast did to each. They share one sequence: build the scene, run
 * a physics step, call `Explode`. Deaths, freed pieces and spawned effects are checked right after
 * that call, while velocities need one more physics step before the push shows. The fixture keeps
 * world gravity at zero, so a piece's velocity comes from the blast alone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "enemies/auto_bullet_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/effect_pool.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/helicoptere_controller.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/enemies/hostile_scene.h"
#include "weapons/bullet_controller.h"
#include "weapons/charateristics_controller.h"

namespace {

using namespace hostiletest;

class ExplosiveControllerTest : public HostileSceneTest {
protected:
    /// A war vehicle without a health bar (any hit kills it).
    DestructibleController& Vehicle(const std::string& name, const Vector3& position,
                                    const Vector3& size = Vec3::one) {
        // The body is kinematic, so a push cannot move it. With the default size its faces lie
        // half a unit from `position`, which matters where a test tells the centre's distance from
        // the collider's overlap.
        Rigidbody& body = Body(name, position, "WarVehicle", true, size);
        return *body.gameObject().AddComponent<DestructibleController>();
    }
    /// The blast effects playing, in the order they were spawned.
    std::vector<GameObject*> Effects() {
        std::vector<GameObject*> found;
        for (Transform* root : Scene().RootTransforms()) {
            GameObject& object = root->gameObject();
            // Only active root objects count, so an effect that is switched off or parented under
            // another object is not in the list.
            if (object.ActiveSelf() && object.Name().find("Explosion") != std::string::npos)
                found.push_back(&object);
        }
        return found;
    }
};

TEST_F(ExplosiveControllerTest,
       VehiclesAreHitUpToTheDamageRadiusAndHelicoptersWheneverTheyOverlap) {
    // The blast sphere has radius 10 and vehicles are damaged up to 5.
    ExplosiveController& bomb = Bomb("bomb", Vec3::zero, 10.0f, 5.0f);
    DestructibleController& atTheEdge = Vehicle("at the edge", {5.0f, 0.0f, 0.0f});
    // The unit box reaches in to 4.51, inside the damage radius, yet the vehicle must survive: the
    // distance that counts is the one to its position, 5.01.
    DestructibleController& beyond = Vehicle("beyond", {0.0f, 0.0f, 5.01f});
    // The centre is 9 away, well past the damage radius of 5, but the box spans x from -11 to -7
    // and so overlaps the sphere of 10. That overlap is enough for a helicopter.
    DestructibleController& helicopter =
        Vehicle("helicopter", {-9.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    helicopter.gameObject().AddComponent<HelicoptereController>();
    DestructibleController& farHelicopter = Vehicle("far helicopter", {0.0f, 0.0f, -12.0f});
    farHelicopter.gameObject().AddComponent<HelicoptereController>();
    StepPhysics(1);

    bomb.Explode(Vec3::zero);
    EXPECT_TRUE(atTheEdge.IsDie());
    EXPECT_FALSE(beyond.IsDie());
    EXPECT_TRUE(helicopter.IsDie());
    EXPECT_FALSE(farHelicopter.IsDie());  // outside the blast sphere altogether
    // A killed vehicle loses its "WarVehicle" tag, so a lookup by that tag no longer finds it.
    EXPECT_EQ(atTheEdge.gameObject().Tag(), "Untagged");
}

TEST_F(ExplosiveControllerTest, HeldPiecesAreFreedAndPushedBy1500TimesTheFalloff) {
    ExplosiveController& bomb = Bomb("bomb", Vec3::zero, 10.0f, 5.0f);
    // This piece sits straight above the lowered push centre, so its whole push goes into y, the
    // only axis checked for it.
    FragmentItem& centre = Fragment("centre", Vec3::zero);
    FragmentItem& half = Fragment("half way", {5.0f, 0.0f, 0.0f});
    // The box starts at 9.5 and overlaps the sphere, so the piece is freed, although the falloff
    // at distance 10 leaves it no push.
    FragmentItem& edge = Fragment("edge", {0.0f, 0.0f, 10.0f});
    FragmentItem& outside = Fragment("outside", {0.0f, 0.0f, 12.0f});
    // Starting from `FreezeAll` makes the `None` check below prove that the blast clears the
    // constraints.
    edge.fragmentRigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
    StepPhysics(1);

    bomb.Explode(Vec3::zero);
    for (FragmentItem* freed : {&centre, &half, &edge}) {
        Rigidbody& body = *freed->fragmentRigidbody.Get();
        EXPECT_FALSE(freed->isFrozen) << freed->gameObject().Name();
        EXPECT_FALSE(body.IsKinematic());
        EXPECT_TRUE(body.UseGravity());
        EXPECT_EQ(body.Constraints(), RigidbodyConstraints::None);
    }
    EXPECT_TRUE(outside.isFrozen);
    StepPhysics(1);
    // A force over one 0.02 s step on a 1 kg body: 1500 N gives 30 m/s. The
    // physics' own falloff halves it again half way out.
    EXPECT_NEAR(centre.fragmentRigidbody->Velocity().y, 30.0f, 0.05f);
    // With both falloffs at one half this is 1500 * 0.25 * 0.02 = 7.5 m/s.
    EXPECT_NEAR(Vec3::Magnitude(half.fragmentRigidbody->Velocity()), 1500.0f * 0.5f * 0.5f * 0.02f,
                0.05f);
    EXPECT_NEAR(Vec3::Magnitude(edge.fragmentRigidbody->Velocity()), 0.0f, 1e-4f);
}

TEST_F(ExplosiveControllerTest, ThePushComesFromFiveBelowTheBlastButNeverBelowTheGround) {
    struct Case {
        float height;
        float pushFrom;
    };
    // Five below a blast at height 3 would be -2, which is held at the ground's 0; five below 12
    // is 7.
    for (const Case c : {Case{3.0f, 0.0f}, Case{12.0f, 7.0f}}) {
        SCOPED_TRACE(c.height);
        // The cases lie at x = 300 and x = 1200, so neither blast reaches the other's piece.
        const Vector3 point{100.0f * c.height, c.height, 0.0f};
        ExplosiveController& bomb = Bomb("bomb", point, 10.0f, 5.0f);
        FragmentItem& piece = Fragment("piece", point + Vector3(4.0f, 0.0f, 0.0f));
        StepPhysics(1);
        bomb.Explode(point);
        // At height 3 the centre ends up at y = -3 and the piece must fly along (4, 6, 0); at
        // height 12 the centre is at 4 and the direction is (4, 8, 0).
        StepPhysics(1);
        // Away from the push centre, lifted by the upward modifier 3.
        const Vector3 centre{point.x, c.pushFrom - 3.0f, 0.0f};
        ExpectDirection(piece.fragmentRigidbody->Velocity(), piece.transform().Position() - centre);
    }
}

TEST_F(ExplosiveControllerTest, ChainedExplosivesGoOffOnceEachTheInnerInsideTheOuterLoop) {
    // The bombs are 8 apart with radii 12 and 10, so each lies within the other's blast. The outer
    // one must already count as spent when the inner one reaches back, or they would set each
    // other off without end.
    ExplosiveController& outer = Bomb("outer", Vec3::zero, 12.0f, 5.0f);
    ExplosiveController& inner = Bomb("inner", {8.0f, 0.0f, 0.0f}, 10.0f, 5.0f);
    // `Bomb` adds no collider of its own. The child piece gives each explosive a body that a blast
    // can overlap.
    Fragment("outer piece", Vec3::zero, &outer.transform());
    Fragment("inner piece", {8.0f, 0.0f, 0.0f}, &inner.transform());
    StepPhysics(1);

    outer.Explode(Vec3::zero);
    EXPECT_TRUE(inner.HasExplode());
    // The inner blast finished (its effect spawned) before the outer one's loop ended.
    const std::vector<GameObject*> effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    // The scale is an eighth of the radius, so 1.25 marks the inner blast's effect and 1.5 the
    // outer one's.
    EXPECT_FLOAT_EQ(effects[0]->transform().LocalScale().x, 10.0f * 0.125f);
    EXPECT_FLOAT_EQ(effects[1]->transform().LocalScale().x, 12.0f * 0.125f);

    // At x = 40 the piece lies beyond both earlier blasts, which end at 12 and 18, so only a
    // second explosion could free it.
    FragmentItem& later = Fragment("later", {40.0f, 0.0f, 0.0f});
    StepPhysics(1);
    outer.Explode({40.0f, 0.0f, 0.0f});  // spent: nothing happens, wherever
    EXPECT_TRUE(later.isFrozen);
    EXPECT_EQ(Effects().size(), 2u);
}

TEST_F(ExplosiveControllerTest, WithoutTheEffectAnExplosionStillFreesAndDamages) {
    ExplosiveController& bomb = Bomb("bomb", Vec3::zero, 30.0f, 5.0f);
    FragmentItem& piece = Fragment("piece", {2.0f, 0.0f, 0.0f});
    DestructibleController& vehicle = Vehicle("vehicle", {0.0f, 0.0f, 3.0f});
    StepPhysics(1);
    bomb.SetDisplayParticle(false);
    bomb.Explode(Vec3::zero);
    EXPECT_FALSE(piece.isFrozen);
    EXPECT_TRUE(vehicle.IsDie());
    EXPECT_TRUE(Effects().empty());

    // The second bomb keeps the default display setting and is the only source of an effect here,
    // so index 0 is its own.
    ExplosiveController& shown = Bomb("shown", {200.0f, 0.0f, 0.0f}, 30.0f, 5.0f);
    StepPhysics(1);
    shown.Explode({200.0f, 0.0f, 0.0f});
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_FLOAT_EQ(Effects()[0]->transform().LocalScale().x, 3.75f);
    EXPECT_EQ(Effects()[0]->transform().Position(), Vector3(200.0f, 0.0f, 0.0f));
}

TEST_F(ExplosiveControllerTest, TheRocketsDamageWinsOverTheShellsAndTheShellsOverTheUpgrade) {
    Object("upgrades", Vec3::zero).AddComponent<CharateristicsController>()->damage = 7.0f;
    struct Case {
        const char* name;
        bool shell;
        bool rocket;
        float taken;
    };
    // The rocket case carries the shell's component too, so 13 rather than 11 shows which one
    // takes precedence. The expected health is 93, 89 and 87 in turn.
    const Case cases[] = {{"scenery", false, false, 7.0f},
                          {"shell", true, false, 11.0f},
                          {"rocket", true, true, 13.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100.0f;
        GameObject* bombObject = nullptr;
        HealthBarEnemyController* bar = nullptr;
        {
            Scene::BuildScope scope(Scene());  // every Awake sees the whole object
            ExplosiveController& bomb = Bomb(c.name, {x, 0.0f, 0.0f}, 10.0f, 5.0f);
            bombObject = &bomb.gameObject();
            if (c.shell) bombObject->AddComponent<BulletController>()->damage = 11.0f;
            if (c.rocket) bombObject->AddComponent<AutoBulletController>()->damage = 13.0f;
            DestructibleController& vehicle = Vehicle("vehicle", {x, 0.0f, 1.0f});
            bar = vehicle.gameObject().AddComponent<HealthBarEnemyController>();
            // This is set after the health bar is added, but still before any `Awake` runs, so the
            // bar starts from 100.
            vehicle.health = 100.0f;
        }
        StepPhysics(1);
        bombObject->GetComponent<ExplosiveController>()->Explode({x, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(bar->GetCurrentHealth(), 100.0f - c.taken);
    }
}

}  // namespace
