/*
 * Checks that HelicoptereController spins the two transforms it is given at 360 degrees a second,
 * the main rotor about its local Y axis and the tail rotor about its local X axis.
 */
#include <gtest/gtest.h>

#include "enemies/helicoptere_controller.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class HelicoptereRotorsTest : public testsupport::EngineTest {};

TEST_F(HelicoptereRotorsTest, TheMainRotorTurnsAboutYAndTheTailRotorAboutXOnceASecond) {
    Transform* mainRotor = nullptr;
    Transform* tailRotor = nullptr;
    {
        Scene::BuildScope scope(Scene());
        GameObject& helicopter = Scene().CreateObject("helicopter");
        auto* rotors = helicopter.AddComponent<HelicoptereController>();
        mainRotor = &Scene().CreateObject("main rotor", &helicopter.transform()).transform();
        tailRotor = &Scene().CreateObject("tail rotor", &helicopter.transform()).transform();
        rotors->inFrontblade = mainRotor;
        rotors->backBlade = tailRotor;
    }
    struct Case {
        int frames;
        float degrees;  // 360 °/s
    };
    int stepped = 0;
    for (const Case& c : {Case{15, 90.0f}, Case{75, 90.0f}, Case{100, 240.0f}}) {
        // The cases hold total frame counts, so only the difference is stepped: 15, then 60, then
        // 25 frames. At 60 frames a second, 75 frames turn 450 degrees, which reads as 90 after
        // one full turn, and 100 frames turn 600, which reads as 240.
        StepFrames(c.frames - stepped);
        stepped = c.frames;
        EXPECT_LT(Quat::Angle(mainRotor->LocalRotation(), Quat::AngleAxis(c.degrees, Vec3::up)),
                  0.5f)
            << "after " << c.frames << " frames";
        EXPECT_LT(Quat::Angle(tailRotor->LocalRotation(), Quat::AngleAxis(c.degrees, Vec3::right)),
                  0.5f)
            << "after " << c.frames << " frames";
    }
}

}  // namespace
