// A press does not aim: on level 2, after Play, input scripts play a mouse
// that moves quickly and clicks in one frame, a finger that lands and slides
// within one frame, and presses on each button of the display (fire, switch,
// settings) dragged off it. The gun's yaw and pitch stay as they were on the
// frame of each press (and all through a press on a button); the frames after
// a press off the buttons aim.

#include <string>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_database.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/input/scripted_input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/screen_buttons.h"
#include "weapons/artillery_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kScreen{540.0f, 960.0f};

class PressAimTest : public testsupport::EngineTest {
protected:
    /// Level 2 from a fresh start, Play pressed, the gun unfolded at its first spot.
    void SetUp() override {
        LevelDatabase::SetCurrentLevel(2);
        autoplay::AutoplayOptions options;
        options.idleFromSpot = 1;
        autoplay::Autoplay player(options);
        e2e::PlayInProcess(Engine(), player, 6.0);
        ASSERT_TRUE(Assets::Scripts::Global::DataState::IsPlaying());
        truck = Scene().FindObjectOfType<TruckArtilleryController>();
        ASSERT_TRUE(truck && truck->GetArtilleryController());
        gun = truck->GetArtilleryController();
    }

    /// The gun's (yaw, pitch) after each frame of `script`, one frame per 1/60 s from now.
    std::vector<Vector2> Play(const std::string& events, int frames) {
        const double start = engine::Time::timeAsDouble();
        engine::ScriptedInput input(engine::InputScript::Parse(
            "{\"screen\": [540, 960], \"events\": [" + events + "]}", "press script"));
        std::vector<Vector2> aims;
        for (int i = 0; i < frames; ++i) {
            engine::InputState& state = Engine().Input();
            state.BeginFrame();
            state.SetScreenSize(int(kScreen.x), int(kScreen.y));
            const double frameTime = engine::Time::timeAsDouble() + engine::Time::kHeadlessFrameTime;
            input.Apply(state, frameTime - start);
            Engine().Frame(engine::Time::kHeadlessFrameTime);
            aims.push_back({gun->pivotRotationY->LocalEulerAngles().y, gun->pivotRotationZ->LocalEulerAngles().z});
        }
        return aims;
    }
    /// An event of frame `frame` (1 is the first frame Play runs).
    static std::string Event(int frame, const char* type, const Vector2& at) {
        return "{\"time\": " + std::to_string(double(frame) / 60.0 - 0.001) + ", \"type\": \"" + type +
               "\", \"position\": [" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]}";
    }

    TruckArtilleryController* truck = nullptr;
    ArtilleryController* gun = nullptr;
};

TEST_F(PressAimTest, TheFrameOfAPressNeverTurnsTheGun) {
    struct Case {
        const char* name;
        std::string events;
    };
    const Case cases[] = {
        {"a mouse moved quickly, then pressed, in one frame",
         Event(1, "pointerMove", {120, 620}) + ", " + Event(1, "pointerMove", {330, 420}) + ", " +
             Event(1, "pointerDown", {330, 420}) + ", " + Event(2, "pointerMove", {350, 440}) + ", " +
             Event(3, "pointerUp", {350, 440})},
        {"a finger that lands and slides within one frame",
         Event(1, "pointerDown", {200, 600}) + ", " + Event(1, "pointerMove", {260, 520}) + ", " +
             Event(2, "pointerMove", {280, 540}) + ", " + Event(3, "pointerUp", {280, 540})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 before{gun->pivotRotationY->LocalEulerAngles().y, gun->pivotRotationZ->LocalEulerAngles().z};
        const std::vector<Vector2> aims = Play(c.events, 4);
        EXPECT_EQ(aims[0], before);  // the press's own frame
        EXPECT_NE(aims[1], aims[0]);  // the drag aims from the next frame on
        EXPECT_EQ(aims[3], aims[2]);  // released
    }
}

TEST_F(PressAimTest, APressOnAButtonDoesNotAimUntilItIsReleased) {
    // Every button on the screen during play: fire, switch, settings.
    int pressed = 0;
    for (engine::Button* button : Scene().FindObjectsOfType<engine::Button>()) {
        const auto at = autoplay::ButtonTapPoint(Scene(), *button, kScreen);
        if (!at) continue;
        SCOPED_TRACE(button->gameObject().Name());
        ++pressed;
        const Vector2 before{gun->pivotRotationY->LocalEulerAngles().y,
                             gun->pivotRotationZ->LocalEulerAngles().z};
        // Down on the button, dragged off it (so it does not click) and held,
        // released, then a drag that starts clear of the interface.
        const Vector2 off = *at + Vector2{at->x > 270.0f ? -150.0f : 150.0f, at->y > 480.0f ? -200.0f : 200.0f};
        ASSERT_TRUE(autoplay::IsClearOfInterface(Scene(), {270, 600}, kScreen));
        const std::vector<Vector2> aims =
            Play(Event(1, "pointerDown", *at) + ", " + Event(2, "pointerMove", (*at + off) * 0.5f) + ", " +
                     Event(3, "pointerMove", off) + ", " + Event(5, "pointerUp", off) + ", " +
                     Event(6, "pointerDown", {270, 600}) + ", " + Event(7, "pointerMove", {300, 640}) +
                     ", " + Event(8, "pointerUp", {300, 640}),
                 8);
        for (int frame = 0; frame < 6; ++frame)
            EXPECT_EQ(aims[size_t(frame)], before) << "frame " << frame + 1;
        EXPECT_NE(aims[6], before);  // a drag that starts off the buttons aims
    }
    EXPECT_GE(pressed, 3);
}

}  // namespace
