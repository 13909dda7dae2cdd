// The autoplay's model of the gun matches the gun: at every shot of a level,
// the muzzle and launch velocity it works out from the turret and barrel
// angles are those the gun fires with, and its solution for the target passes
// through the target.

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/gun_aim.h"
#include "weapons/reload_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace {

class GunAimTest : public testsupport::EngineTest {};

TEST_F(GunAimTest, TheModelFiresAsTheGunDoes) {
    autoplay::AutoplayOptions options;
    options.singleLevel = true;
    autoplay::Autoplay player(options);
    int shots = 0;
    bool wasReady = true;
    e2e::PlayInProcess(Engine(), player, 60.0, [&] {
        auto* truck = Scene().FindObjectOfType<TruckArtilleryController>();
        auto* reload = Scene().FindObjectOfType<ReloadController>(true);
        if (!truck || !reload || !truck->GetArtilleryController()) return;
        const bool ready = reload->IsReload();
        if (wasReady && !ready) {
            ++shots;
            const autoplay::GunAim aim(*truck->GetArtilleryController());
            engine::Vector3 modelMuzzle, modelVelocity, gunMuzzle, gunVelocity;
            aim.Launch(aim.Yaw(), aim.Pitch(), modelMuzzle, modelVelocity);
            aim.CurrentLaunch(gunMuzzle, gunVelocity);
            EXPECT_LT(glm::distance(modelMuzzle, gunMuzzle), 1e-3f) << "shot " << shots;
            EXPECT_LT(glm::distance(modelVelocity, gunVelocity), 1e-3f) << "shot " << shots;
            // The path of the gun's own aim meets the point its solution was found for.
            const engine::Vector3 target = autoplay::GunAim::PathPoint(gunMuzzle, gunVelocity, 1.0f);
            for (const autoplay::GunAim::Solution& solution : aim.Solve(target)) {
                EXPECT_LT(aim.Miss(solution, target), 0.05f) << "shot " << shots;
            }
        }
        wasReady = ready;
    });
    EXPECT_GE(shots, 3);
    ASSERT_FALSE(player.Levels().empty());
    EXPECT_EQ(player.Levels()[0].outcome, autoplay::LevelRun::Outcome::Win);
}

}  // namespace
