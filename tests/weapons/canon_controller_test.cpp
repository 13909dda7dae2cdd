// The barrel's recoil and muzzle flash.

#include "weapons/canon_controller.h"

#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class CanonControllerTest : public testsupport::EngineTest {
protected:
    CanonControllerTest() {
        Scene::BuildScope building(Scene());
        GameObject& barrel = Scene().CreateObject("Barrel");
        barrel.transform().SetLocalPosition(kRest);
        canon = barrel.AddComponent<CanonController>();
        flash = Scene().CreateObject("Flash", &barrel.transform()).AddComponent<ParticleSystem>();
        // The flash must be silent when it wakes; otherwise it could be playing before the shot,
        // and the check after OnShoot would show nothing.
        flash->playOnAwake = false;
        flash->looping = false;
    }
    static constexpr Vector3 kRest{1.0f, 2.0f, 0.0f};
    CanonController* canon = nullptr;
    ParticleSystem* flash = nullptr;
};

TEST_F(CanonControllerTest, AShotFlashesAndKicksTheBarrelBackForHalfASecond) {
    canon->OnShoot();
    EXPECT_TRUE(flash->isPlaying());
    StepSeconds(0.25);
    // Halfway through the half-second recoil the barrel is 0.25 further along local x, and by 0.55
    // s it is back.
    EXPECT_NEAR(canon->transform().LocalPosition().x, kRest.x + 0.25f, 1e-3f);
    StepSeconds(0.3);
    EXPECT_NEAR(glm::distance(canon->transform().LocalPosition(), kRest), 0.0f, 1e-4f);
}

TEST_F(CanonControllerTest, QuickShotsAlwaysReturnTheBarrelToItsRestPosition) {
    for (int shot = 0; shot < 4; ++shot) {
        // Each shot comes 0.15 s after the last, while the recoil is still running. If a recoil
        // took the current position as its rest, the barrel would creep along x.
        canon->OnShoot();
        StepSeconds(0.15);
    }
    StepSeconds(0.6);
    EXPECT_NEAR(glm::distance(canon->transform().LocalPosition(), kRest), 0.0f, 1e-4f);
}

}  // namespace
