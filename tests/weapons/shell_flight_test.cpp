// Shells fired by the gun, with real physics over flat ground: where they
// land against the preview, how fast they leave, the salvo, and refusals.

#include <cmath>

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/data_level.h"
#include "core/data_state.h"
#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "tests/weapons/gun_rig.h"
#include "weapons/artillery_controller.h"
#include "weapons/bullet_controller.h"
#include "weapons/projection_controller.h"
#include "weapons/reload_controller.h"

namespace weaponstest {
namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

/// Follows its shell step by step. A shell explodes after the physics step
/// that brings its trigger onto the ground and then gets no more calls, so
/// the point it explodes at is one step on from the last one seen here.
class ShellFlightProbe : public Component {
public:
    struct Step {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float time = 0.0f;
    };
    Step last;
    void FixedUpdate() override {
        last = {transform().Position(), GetComponent<Rigidbody>()->Velocity(), Time::time()};
    }
    /// Where the next step takes a shell falling at `speed` × the world gravity.
    static Vector3 NextPosition(const Step& step, float speed) {
        const float dt = Time::fixedDeltaTime();
        return step.position + step.velocity * dt + 0.5f * Physics::Gravity() * speed * dt * dt;
    }
};

class ShellFlightTest : public GunTest {
protected:
    /// The shell objects named `name` now in the scene.
    std::vector<GameObject*> Shells(const std::string& name) { return ObjectsNamed(name); }

    struct Flight {
        Vector3 launchVelocity{0.0f};
        Vector3 landing{0.0f};
        float seconds = 0.0f;
    };
    /// Fires the selected kind with the fire button and follows the shell down.
    Flight FireAndFollow(const std::string& name) {
        const float fired = Time::time();
        Rig().fire->onClick.Invoke();
        const std::vector<GameObject*> shells = Shells(name);
        EXPECT_EQ(shells.size(), 1u);
        Flight flight;
        if (shells.size() != 1) return flight;
        const float speed = shells[0]->GetComponent<BulletController>()->speed;
        flight.launchVelocity = shells[0]->GetComponent<Rigidbody>()->Velocity();
        const Ref<ShellFlightProbe> probe = shells[0]->AddComponent<ShellFlightProbe>();
        ShellFlightProbe::Step last;
        for (int frame = 0; frame < 600 && probe; ++frame) {
            last = probe->last;
            StepFrames(1);
            if (probe) last = probe->last;
        }
        EXPECT_FALSE(probe) << "the shell exploded and was removed";
        EXPECT_LT(last.position.y, 3.0f) << "on the ground";
        flight.landing = ShellFlightProbe::NextPosition(last, speed);
        flight.seconds = last.time + Time::fixedDeltaTime() - fired;
        return flight;
    }
    static float Horizontal(const Vector3& a, const Vector3& b) {
        return glm::length(Vector2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(ShellFlightTest, AClassicShellLandsWhereThePreviewPointsAndAFastOneGetsThereSooner) {
    BulletDatabase::SetBulletCount(BulletType::FAST, 4);
    GunRig& rig = Build();
    DataState::GameState = GameState::IN_GAME;
    Drag(200.0f, 0.0f);  // turned 20° off the +x axis
    // The preview samples the path every 0.08 s, so its ring can be up to one
    // dot spacing (about 2.3 m with this gun) past the landing; these aims
    // keep within the 1.5 the player relies on.
    for (const float pitch : {5.0f, 12.5f, 17.5f, 27.5f}) {
        SCOPED_TRACE(pitch);
        StepSeconds(3.1);  // reloaded
        rig.pitchPivot->SetLocalEulerAngles({0.0f, 0.0f, pitch});
        Drag(0.0f, 0.0f);  // an aiming step at that pitch sets the power
        rig.projection->DrawDotsTrajectory();
        const Vector3 preview = rig.projection->GetImpactPosition();
        const Flight classic = FireAndFollow("bullet-classic");
        EXPECT_LE(Horizontal(classic.landing, preview), 1.5f);
        EXPECT_GT(Horizontal(classic.landing, rig.shotPoint->Position()), 20.0f);

        StepSeconds(3.1);
        rig.switchButton->onClick.Invoke();
        rig.switchButton->onClick.Invoke();  // FAST
        const Flight fast = FireAndFollow("bullet-fast");
        rig.switchButton->onClick.Invoke();
        rig.switchButton->onClick.Invoke();  // back to CLASSIC
        // The same power: √(5 / 1.5) times the classic launch speed, as far, sooner.
        EXPECT_NEAR(glm::length(fast.launchVelocity) / glm::length(classic.launchVelocity),
                    std::sqrt(5.0f / 1.5f), 1e-3f);
        EXPECT_LE(Horizontal(fast.landing, classic.landing), 1.5f);
        EXPECT_LT(fast.seconds, classic.seconds * 0.6f);
    }
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::FAST), 0);
}

TEST_F(ShellFlightTest, AFastShellLeavesRootFiveTimesFasterThanASpeedOneShellAtTheSamePower) {
    BulletDatabase::SetBulletCount(BulletType::FAST, 1);
    GunRig& rig = Build();
    rig.switchButton->onClick.Invoke();
    rig.switchButton->onClick.Invoke();
    const Vector3 speedOne = rig.gun->GetVelocityShot(1.0f);
    rig.fire->onClick.Invoke();
    const std::vector<GameObject*> shells = Shells("bullet-fast");
    ASSERT_EQ(shells.size(), 1u);
    const Vector3 launched = shells[0]->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(glm::length(launched) / glm::length(speedOne), std::sqrt(5.0f), 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(launched), glm::normalize(speedOne)), 1.0f, 1e-6f);
    EXPECT_TRUE(shells[0]->GetComponent<BulletController>()->isFromPlayer);
}

TEST_F(ShellFlightTest, FiringDuringTheReloadDoesNothing) {
    GunRig& rig = Build();
    rig.fire->onClick.Invoke();
    ASSERT_EQ(Shells("bullet-classic").size(), 1u);
    EXPECT_FALSE(rig.reload->IsReload());
    StepFrames(10);
    rig.projection->DrawDotsTrajectory();
    const int dots = rig.projection->GetDotCount();
    rig.fire->onClick.Invoke();
    EXPECT_EQ(Shells("bullet-classic").size(), 1u);
    EXPECT_EQ(rig.projection->GetDotCount(), dots);
}

TEST_F(ShellFlightTest, ASalvoFiresSixShellsThatCannotHitAnythingForAQuarterSecond) {
    BulletDatabase::SetBulletCount(BulletType::SALVE, 2);
    GunRig& rig = Build();
    rig.switchButton->onClick.Invoke();  // SALVE
    const Vector3 muzzle = rig.shotPoint->Position();
    const float fired = Time::time();
    rig.fire->onClick.Invoke();
    EXPECT_EQ(rig.gameManager->GetDataLevel().bullets[1].bulletsCount, 1);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::SALVE), 1);
    EXPECT_FALSE(rig.reload->IsReload());  // the reload starts with the first shell

    struct Seen {
        Ref<GameObject> shell;
        float spawned;
        Vector3 at;
    };
    std::vector<Seen> seen;
    std::vector<float> collidersOnAt;  // age at which each shell's colliders came on
    for (int frame = 0; frame < 60; ++frame) {
        for (GameObject* shell : Shells("bullet-salve")) {
            bool known = false;
            for (const Seen& s : seen) known = known || s.shell.Get() == shell;
            if (!known) seen.push_back({shell, Time::time(), shell->transform().Position()});
        }
        for (const Seen& s : seen) {
            GameObject* shell = s.shell.Get();
            if (!shell) continue;
            const float age = Time::time() - s.spawned;
            for (Collider* collider : shell->GetComponentsInChildren<Collider>(true)) {
                if (age < 0.24f) {
                    EXPECT_FALSE(collider->Enabled()) << "age " << age;
                } else if (age > 0.27f) {
                    EXPECT_TRUE(collider->Enabled()) << "age " << age;
                }
            }
        }
        StepFrames(1);
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_LE(seen.back().spawned - seen.front().spawned, 0.75f + 5.0f / 60.0f);
    EXPECT_LE(seen.front().spawned - fired, 1.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(glm::distance(seen.front().at, muzzle), 0.0f, 0.5f);
    for (size_t i = 1; i < seen.size(); ++i) {
        const float gap = seen[i].spawned - seen[i - 1].spawned;
        EXPECT_GE(gap, 0.05f - 1e-4f);
        EXPECT_LE(gap, 0.15f + 1.0f / 60.0f + 1e-4f);
        EXPECT_LE(std::abs(seen[i].at.x - muzzle.x), 5.0f + 0.5f);
        EXPECT_LE(std::abs(seen[i].at.z - muzzle.z), 5.0f + 0.5f);
    }
}

}  // namespace
}  // namespace weaponstest
