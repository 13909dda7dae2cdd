/*
 * Follows a destructible target from its first frame through damage to its death, using a tank
 * assembled by hand rather than a prefab. The fixture wires the models, bar, gun, arrow and marker
 * to one controller, and the tests read those parts back after damaging or killing it. Damage
 * passes through the health bar, while Die can also be called directly, its argument choosing
 * between a wreck with an effect and a soldier's death that leaves the model alone. A frame has to
 * be stepped first, because the target ignores damage until then.
 */
#include <gtest/gtest.h>

#include "enemies/ally_reference.h"
#include "enemies/destructible_controller.h"
#include "enemies/effect_pool.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/health_bar_enemy_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/render/outline.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/enemies/hostile_scene.h"
#include "weapons/look_at_camera.h"

namespace {

using namespace hostiletest;

/// A target with an intact and a broken model (one loose piece of debris), a
/// death effect anchor, an arrow, a health bar of 100, a gun and a marker of spot 1.
class DestructibleControllerTest : public HostileSceneTest {
protected:
    DestructibleControllerTest() {
        // The scope stays open for the whole constructor, so the fields assigned after each
        // AddComponent are filled in before the build ends.
        Scene::BuildScope scope(Scene());
        player = &Player();
        Rigidbody& body = Body("Tank", {0.0f, 0.0f, 20.0f}, "WarVehicle", true, {3.0f, 2.0f, 5.0f});
        GameObject& tank = body.gameObject();
        intact = &Object("Model", tank.transform().Position(), &tank.transform());
        intact->AddComponent<Outline>();
        broken = &Object("Broken", tank.transform().Position(), &tank.transform());
        // The debris sits 1 unit to the side of the broken model's centre and half a unit above
        // it. A push from that centre must therefore send it towards +x and +y, which is what the
        // death test checks.
        debris = &Body("Turret", tank.transform().Position() + Vector3(1.0f, 0.5f, 0.0f),
                       "Untagged", false, Vec3::one, &broken->transform());
        // Without gravity, any upward speed measured after the push comes from the push alone.
        debris->SetUseGravity(false);
        broken->SetActive(false);
        anchor = &Object("Explosion", tank.transform().Position() + Vec3::up, &tank.transform());
        arrow = &Object("Arrow", tank.transform().Position() + Vector3(0.0f, 4.0f, 0.0f),
                        &tank.transform());
        arrow->AddComponent<LookAtCamera>();
        GameObject& bar = Object("Bar", tank.transform().Position() + Vector3(0.0f, 3.0f, 0.0f),
                                 &tank.transform());
        fill = Object("Fill", bar.transform().Position(), &bar.transform())
                   .AddComponent<SpriteRenderer>();
        // The starting width matters to the bar test, which expects both the shrunken width and
        // the shift as fractions of 19.2.
        fill->size = {19.2f, 2.0f};
        healthBar = tank.AddComponent<HealthBarEnemyController>();
        healthBar->healthBarContent = fill;
        Object("Gun", tank.transform().Position(), &tank.transform())
            .AddComponent<EnemyShootController>();
        // The marker puts the tank on the player's list of targets, so the count starts at 1 and
        // drops when the tank dies.
        marker = tank.AddComponent<TargetToKill>();
        tank_ = tank.AddComponent<DestructibleController>();
        tank_->model = intact;
        tank_->modelBroken = broken;
        tank_->explosionTransform = &anchor->transform();
        tank_->health = 100.0f;
    }
    // The fill's parent is the object that is shown and hidden; the fill itself is only resized
    // and moved.
    GameObject& BarObject() { return fill->transform().Parent()->gameObject(); }

    PlayerController* player = nullptr;
    GameObject* intact = nullptr;
    GameObject* broken = nullptr;
    Rigidbody* debris = nullptr;
    GameObject* anchor = nullptr;
    GameObject* arrow = nullptr;
    SpriteRenderer* fill = nullptr;
    HealthBarEnemyController* healthBar = nullptr;
    TargetToKill* marker = nullptr;
    DestructibleController* tank_ = nullptr;
};

TEST_F(DestructibleControllerTest, DamageIsIgnoredBeforeTheFirstFrameAndWhileShielded) {
    EXPECT_FALSE(tank_->isDestructible);
    tank_->TakeDamage(500.0f);
    EXPECT_FALSE(tank_->IsDie());
    StepFrames(1);
    EXPECT_TRUE(tank_->isDestructible);
    EXPECT_FALSE(BarObject().ActiveSelf());  // a full bar is hidden
    // The first frame raised the flag, and clearing it by hand shields the target again.
    tank_->isDestructible = false;
    // This is five times the full health, so a bar still at exactly 100 shows that nothing was
    // taken off.
    tank_->TakeDamage(500.0f);
    EXPECT_FLOAT_EQ(healthBar->GetCurrentHealth(), 100.0f);
}

TEST_F(DestructibleControllerTest,
       TheBarShowsWhileDamagedShrinkingToItsLeftAndTheRemainingHealthKills) {
    StepFrames(1);
    tank_->TakeDamage(75.0f);
    EXPECT_FALSE(tank_->IsDie());
    EXPECT_TRUE(BarObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fill->size.x, 0.25f * 19.2f);
    // The fill shrinks about its centre, so it must also move left by half of the lost width. With
    // 75 of 100 gone the width is 4.8 and the shift is -7.2, which puts the left edge at -7.2 -
    // 2.4 = -9.6, where it was when the bar was full.
    EXPECT_FLOAT_EQ(fill->transform().LocalPosition().x, 0.75f * 19.2f * -0.5f);
    EXPECT_FLOAT_EQ(fill->size.y, 2.0f);
    // The two hits add up to exactly 100. Reaching zero is enough to kill, and the bar disappears
    // with the target.
    tank_->TakeDamage(25.0f);
    EXPECT_TRUE(tank_->IsDie());
    EXPECT_FALSE(BarObject().ActiveSelf());
    EXPECT_FLOAT_EQ(healthBar->GetCurrentHealth(), 0.0f);
}

TEST_F(DestructibleControllerTest, DeathCountsTheTargetOffSwapsTheModelsAndScattersTheDebris) {
    StepFrames(1);
    ASSERT_EQ(player->GetRemainingTargetToKills(), 1);
    EXPECT_TRUE(intact->GetComponent<Outline>()->Enabled());  // outlined while listed
    // False asks for full destruction: the models are swapped, the effect plays and the debris is
    // thrown.
    tank_->Die(false);
    EXPECT_TRUE(tank_->IsDie());
    EXPECT_EQ(player->GetRemainingTargetToKills(), 0);
    EXPECT_EQ(tank_->gameObject().Tag(), "Untagged");
    EXPECT_FALSE(tank_->GetComponentInChildren<EnemyShootController>()->CanShoot());
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_FALSE(intact->ActiveSelf());
    EXPECT_TRUE(broken->ActiveSelf());
    EXPECT_EQ(PulsesOf(HapticType::Success), 1);
    ASSERT_EQ(anchor->transform().ChildCount(), 1);  // the death effect plays under its anchor
    EXPECT_EQ(anchor->transform().GetChild(0)->Position(), anchor->transform().Position());
    StepPhysics(1);
    // 500 N from the broken model's centre over one step: outward and up.
    const Vector3 velocity = debris->Velocity();
    EXPECT_GT(velocity.x, 0.0f);
    EXPECT_GT(velocity.y, 0.0f);

    tank_->Die(false);
    EXPECT_EQ(PulsesOf(HapticType::Success), 1);  // a target dies once
}

TEST_F(DestructibleControllerTest, ASoldiersDeathKeepsTheModelAndShowsNoEffect) {
    StepFrames(1);
    // A full bar is hidden anyway, so the target is damaged first to bring the bar up. Finding it
    // hidden after death then says something about Die.
    tank_->TakeDamage(40.0f);
    tank_->Die(true);
    EXPECT_EQ(player->GetRemainingTargetToKills(), 0);
    EXPECT_EQ(tank_->gameObject().Tag(), "Untagged");
    EXPECT_FALSE(BarObject().ActiveSelf());
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_TRUE(intact->ActiveSelf());
    EXPECT_FALSE(broken->ActiveSelf());
    EXPECT_EQ(anchor->transform().ChildCount(), 0);
}

TEST_F(DestructibleControllerTest, DestroyingAnAllyLosesTheLevelAfterCountingItOff) {
    DestructibleController* ally = nullptr;
    {
        // The inner block closes the build scope before the game state is set and the first frame
        // is stepped.
        Scene::BuildScope scope(Scene());
        GameObject& jeep = Body("Ally", {30.0f, 0.0f, 0.0f}, "WarVehicle").gameObject();
        jeep.AddComponent<AllyReference>();
        ally = jeep.AddComponent<DestructibleController>();
    }
    // The state starts as IN_GAME so that the move to IS_LOSING can be put down to the ally's
    // death.
    DataState::GameState = GameState::IN_GAME;
    StepFrames(1);
    ally->Die(false);
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);  // no marker: the list is unchanged
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
}

}  // namespace
