/*
 * Checks the propeller spin and the teardown of a gunship built in code rather than from a prefab.
 * The fixture hangs four blades on it and gives the same transforms to the controller and to the
 * tests, which step frames and read back what the controller did to them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "tests/support/engine_test.h"
#include "weapons/ac130_controller.h"

namespace {

using namespace engine;

class AC130ControllerTest : public testsupport::EngineTest {
protected:
    AC130ControllerTest() {
        // Built as a scene load builds it: the blades are set before the controller wakes.
        Scene::BuildScope scope(Scene());
        gunship = &Scene().CreateObject("gunship");
        controller = gunship->AddComponent<AC130Controller>();
        for (float x : {-9.0f, -4.5f, 4.5f, 9.0f}) {
            GameObject& blade = Scene().CreateObject("propeller", &gunship->transform());
            blade.transform().SetLocalPosition({x, 1.1f, 4.7f});
            blade.transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
            controller->blades.emplace_back(&blade.transform());
            blades.push_back(&blade.transform());
        }
    }

    GameObject* gunship = nullptr;
    AC130Controller* controller = nullptr;
    std::vector<Transform*> blades;
};

TEST_F(AC130ControllerTest, PropellersTurnAboutTheirOwnXAt720DegreesASecond) {
    struct Case {
        int frames;
        float degrees;  // 720 °/s, counted on from loop to loop
    };
    int stepped = 0;
    // 39 frames are 0.65 s, or 468°, which is 108° past one full turn; 120 frames make exactly
    // four turns.
    for (const Case& c : {Case{6, 72.0f}, Case{39, 108.0f}, Case{120, 0.0f}}) {
        StepFrames(c.frames - stepped);
        stepped = c.frames;
        for (Transform* blade : blades) {
            // The spin is multiplied on the right, so it turns about the blade's own x axis after
            // the −90° mounting yaw.
            const Quaternion expected =
                Quat::Euler(0.0f, -90.0f, 0.0f) * Quat::AngleAxis(c.degrees, Vec3::right);
            EXPECT_LT(Quat::Angle(blade->LocalRotation(), expected), 0.5f)
                << "after " << c.frames << " frames";
            EXPECT_EQ(blade->LocalPosition().y, 1.1f);
        }
    }
}

TEST_F(AC130ControllerTest, DestroyStopsEveryAnimationWithoutCompletingIt) {
    GameObject& other = Scene().CreateObject("other");
    bool completed = false;
    Tween::MoveX(other.transform(), 10.0f, 1.0f).OnComplete([&] { completed = true; });
    StepFrames(6);
    const Ref<GameObject> ship = gunship;
    const float x = other.transform().Position().x;
    // The tween belongs to an unrelated object and is about a tenth done, so stopping it shows
    // that Destroy reaches beyond the gunship's own animations.
    controller->Destroy();
    StepSeconds(1.5);
    EXPECT_FALSE(ship);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other.transform().Position().x, x);
}

}  // namespace
