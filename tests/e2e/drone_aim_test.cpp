// The drone's aim on level 4, from Play on: its ground reticle marks where
// each shell bursts as closely as the truck's ring marks its shells (1.5 m
// across the ground), the view stays on the point it was aimed at while the
// drone flies on, and a flight that ends with targets left says so on the
// win screen.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_database.h"
#include "enemies/explosive_controller.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/text.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"
#include "ui/win_controller.h"
#include "weapons/bullet_controller.h"
#include "weapons/drone_controller.h"
#include "weapons/drone_reticle.h"
#include "weapons/reload_controller.h"

namespace {

using engine::Vector3;

float Across(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class DroneAimTest : public testsupport::EngineTest {
protected:
    /// Level 4 from a fresh start with Play pressed; then nobody touches it.
    void PlayIdle(double seconds) {
        LevelDatabase::SetCurrentLevel(4);
        autoplay::AutoplayOptions options;
        options.idleFromSpot = 1;
        options.singleLevel = true;
        autoplay::Autoplay player(options);
        e2e::PlayInProcess(Engine(), player, seconds);
        drone = Scene().FindObjectOfType<DroneController>();
        reticle = drone ? drone->GetComponent<DroneReticle>() : nullptr;
    }
    /// Steps until the flying shell is gone; where it burst: the drone blast's
    /// effect (its scale is the blast radius × 0.125) that appeared then.
    Vector3 FollowShell(BulletController& shell) {
        const engine::Ref<BulletController> flying(shell);
        Vector3 last = shell.transform().Position();
        for (int frame = 0; frame < 600 && flying; ++frame) {
            last = flying->transform().Position();
            StepFrames(1);
        }
        EXPECT_FALSE(flying) << "the shell never burst";
        const float blastScale = DroneController::kShellRadius * ExplosiveController::EFFECT_SCALE_PER_RADIUS;
        std::optional<Vector3> burst;
        for (engine::Transform* effect : Scene().RootTransforms()) {
            if (!effect->gameObject().ActiveSelf() || std::abs(effect->LocalScale().x - blastScale) > 1e-3f) continue;
            if (!burst || glm::distance(effect->Position(), last) < glm::distance(*burst, last)) burst = effect->Position();
        }
        EXPECT_TRUE(burst) << "no blast";
        return burst.value_or(last);
    }

    DroneController* drone = nullptr;
    DroneReticle* reticle = nullptr;
};

TEST_F(DroneAimTest, TheReticleMarksWhereTheShellBursts) {
    PlayIdle(6.0);
    ASSERT_TRUE(drone && reticle && drone->modelToRotate);
    auto* reload = Scene().FindObjectOfType<ReloadController>(true);
    ASSERT_TRUE(reload);
    // Aims across the ground ahead and to the sides, steep and shallow.
    const Vector3 start = drone->modelToRotate->EulerAngles();
    int fired = 0;
    for (const auto& [pitch, turn] : {std::pair{60.0f, 0.0f}, std::pair{35.0f, 25.0f},
                                      std::pair{20.0f, -30.0f}, std::pair{80.0f, 10.0f},
                                      std::pair{45.0f, 60.0f}}) {
        SCOPED_TRACE(std::to_string(pitch) + "°, " + std::to_string(turn) + "°");
        while (!reload->IsReload()) StepFrames(1);
        drone->modelToRotate->SetEulerAngles({pitch, start.y + turn, 0.0f});
        Vector3 predicted;
        ASSERT_TRUE(reticle->PredictImpact(predicted));
        drone->Shoot();
        BulletController* shell = nullptr;
        for (BulletController* any : Scene().FindObjectsOfType<BulletController>())
            if (!any->isFromPlayer && any->speed == DroneController::kShellSpeed) shell = any;
        ASSERT_TRUE(shell);
        EXPECT_LE(Across(FollowShell(*shell), predicted), 1.5f);
        ++fired;
    }
    EXPECT_EQ(fired, 5);
}

TEST_F(DroneAimTest, TheViewStaysOnThePointAimedAtWhileTheDroneFlies) {
    PlayIdle(6.0);
    ASSERT_TRUE(drone && reticle);
    Vector3 held, first;
    ASSERT_TRUE(drone->HeldPoint(held));
    ASSERT_TRUE(reticle->PredictImpact(first));
    const Vector3 from = drone->transform().Position();
    float farthest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s
        StepFrames(1);
        Vector3 now;
        ASSERT_TRUE(reticle->PredictImpact(now));
        farthest = std::max(farthest, Across(now, first));
    }
    EXPECT_GT(Across(drone->transform().Position(), from), 40.0f);  // it flew on
    EXPECT_LT(farthest, 1.5f);  // and the aim stayed put
}

TEST_F(DroneAimTest, AFlightThatEndsWithTargetsLeftIsABonusComplete) {
    LevelDatabase::SetCurrentLevel(4);
    autoplay::AutoplayOptions options;
    options.idleFromSpot = 1;  // the whole flight, and nothing fired
    options.singleLevel = true;
    autoplay::Autoplay player(options);
    std::string subtitle;
    int stars = -1;
    e2e::PlayInProcess(Engine(), player, 120.0, [&] {
        using Assets::Scripts::Controllers::UI::WinController;
        if (Assets::Scripts::Global::DataState::GameState != Assets::Scripts::Models::Enums::GameState::WIN)
            return;
        const auto* win = Scene().FindObjectOfType<WinController>(true);
        if (win && win->subTitle) subtitle = win->subTitle->text;  // as the screen shows it
        if (win) stars = win->StarsShown();
    });
    ASSERT_TRUE(player.Won()) << player.FailureReason();
    EXPECT_EQ(subtitle, "BONUS COMPLETE: 0/6 DESTROYED");
    EXPECT_EQ(stars, 0) << "nothing destroyed earns no star";
}

}  // namespace
