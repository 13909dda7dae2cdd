#pragma once
// Small scenes for the tests of explosions, targets, enemy fire and crowds:
// bodies with a tag, held fragments, explosives, the level's game manager and
// player controller, and stepping by whole physics steps.

#include <string>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_handlers.h"
#include "core/player_controller.h"
#include "enemies/explosive_controller.h"
#include "fracture/fragment_item.h"
#include "platform/audio/haptics.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/engine_test.h"
#include "ui/health_player_bar_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace hostiletest {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Global::GameManager;
using Assets::Scripts::Models::Enums::GameState;

class HostileSceneTest : public testsupport::EngineTest {
protected:
    HostileSceneTest() {
        DataState::GameState = GameState::MAIN_MENU;
        Assets::Scripts::Utils::LevelHandlers::ResetInstance();
        Physics::SetGravity(Vec3::zero);
        Haptics::ClearRecord();
    }
    ~HostileSceneTest() override {
        DataState::GameState = GameState::MAIN_MENU;
        Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    }

    GameObject& Object(const std::string& name, const Vector3& position,
                       Transform* parent = nullptr) {
        GameObject& object = Scene().CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    /// A body of one box collider (size 1 unless given), kinematic unless asked otherwise.
    Rigidbody& Body(const std::string& name, const Vector3& position, const std::string& tag,
                    bool kinematic = true, const Vector3& size = Vec3::one,
                    Transform* parent = nullptr) {
        GameObject& object = Object(name, position, parent);
        object.SetTag(tag);
        object.AddComponent<BoxCollider>()->SetSize(size);
        auto* body = object.AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        return *body;
    }
    /// A held piece of a pre-broken object: tagged "DestructibleItem", kinematic, with gravity off.
    FragmentItem& Fragment(const std::string& name, const Vector3& position,
                           Transform* parent = nullptr) {
        Rigidbody& body = Body(name, position, "DestructibleItem", true, Vec3::one, parent);
        body.SetUseGravity(false);
        auto* item = body.gameObject().AddComponent<FragmentItem>();
        item->fragmentRigidbody = &body;
        return *item;
    }
    ExplosiveController& Bomb(const std::string& name, const Vector3& position, float radius,
                              float radiusEnemy) {
        auto* explosive = Object(name, position).AddComponent<ExplosiveController>();
        explosive->radius = radius;
        explosive->radiusEnemy = radiusEnemy;
        return *explosive;
    }
    /// The level's bookkeeping: a game manager and a player controller.
    PlayerController& Player() {
        Object("Game", Vec3::zero).AddComponent<GameManager>();
        return *Object("Player", Vec3::zero).AddComponent<PlayerController>();
    }

    /// The player's truck and its health: a "Player" box body with a
    /// TruckArtilleryController that carries the player controller, and the
    /// scene's health bar, built in one go.
    HealthPlayerBarController& TruckWithHealth(const Vector3& at, const Vector3& size,
                                               GameObject** truck = nullptr) {
        Scene::BuildScope scope(Scene());
        auto* health = Object("Health", Vec3::zero).AddComponent<HealthPlayerBarController>();
        PlayerController& player = Player();
        Rigidbody& body = Body("Truck", at, "Player", true, size);
        body.gameObject().AddComponent<TruckArtilleryController>();
        player.transform().SetParent(&body.transform());
        if (truck) *truck = &body.gameObject();
        return *health;
    }

    /// Runs frames until `steps` more physics steps have run.
    void StepPhysics(int steps) {
        const uint64_t until = Engine().FixedStepCount() + uint64_t(steps);
        while (Engine().FixedStepCount() < until) StepFrames(1);
    }
    static int PulsesOf(HapticType type) {
        int count = 0;
        for (const HapticPulse& pulse : Haptics::Record()) count += pulse.type == type;
        return count;
    }
};

/// Expects two directions to agree within a small angle.
inline void ExpectDirection(const Vector3& actual, const Vector3& expected) {
    EXPECT_LT(Vec3::Angle(actual, expected), 0.5f)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace hostiletest
