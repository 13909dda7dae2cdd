/*
 * Checks how raw pointer and key events turn into what game code reads: edges that last one frame,
 * held states and movement axes. Tests feed events into the InputState between BeginFrame and the
 * engine's frame, and read the result through the static Input and Screen calls, either inside a
 * component's Update or afterwards. Those later reads still see the same frame, because nothing is
 * cleared until the next BeginFrame. The last tests cover key names and the values given without
 * an engine.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/input/screen.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// What game code saw in its Update, frame by frame.
class PointerWatcher : public Component {
public:
    // One entry is recorded for each Update, so the index in frames equals the number of the Frame
    // call since the component was added.
    struct Seen {
        bool down, up, held;
        float x, y;
    };
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                          Input::GetMouseButton(0), Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")});
    }
};

class InputStateTest : public testsupport::EngineTest {
protected:
    InputState& State() { return Engine().Input(); }
    /// One frame with events fed the way a host feeds them.
    void Frame(const std::function<void(InputState&)>& feed = {}) {
        State().BeginFrame();
        // Calling an empty std::function throws, so a frame without input has to skip the call.
        if (feed) feed(State());
        Engine().Frame(Time::kHeadlessFrameTime);
    }
};

TEST_F(InputStateTest, PressAndReleaseLastOneFrameWhileHeldLastsUntilRelease) {
    auto& watcher = *Scene().CreateObject("watcher").AddComponent<PointerWatcher>();
    Frame([](InputState& in) { in.PointerDown({100, 200}); });
    Frame();
    Frame([](InputState& in) { in.PointerUp({100, 200}); });
    Frame();
    // A tap within one frame: both edges in that frame, not held after it.
    Frame([](InputState& in) {
        in.PointerDown({300, 300});
        in.PointerUp({300, 300});
    });
    ASSERT_EQ(watcher.frames.size(), 5u);
    // One row per frame, as down, up and held. In the release frame held is already false. In the
    // last row the tap sets both edges although the button ends up released.
    const bool expected[5][3] = {
        {true, false, true}, {false, false, true}, {false, true, false}, {false, false, false}, {true, true, false}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(watcher.frames[i].down, expected[i][0]) << "frame " << i;
        EXPECT_EQ(watcher.frames[i].up, expected[i][1]) << "frame " << i;
        EXPECT_EQ(watcher.frames[i].held, expected[i][2]) << "frame " << i;
    }
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));
    // Both events are still listed, since no new frame has begun since the tap.
    EXPECT_EQ(State().FrameEvents().size(), 2u);  // a UI button sees the tap's order
}

TEST_F(InputStateTest, AxesAreMovementTimesATenthScaledToTheReferenceHeight) {
    struct Case {
        int width, height;
        Vector2 move;
        float x, y;
    };
    // The factor is 0.1 × 1920 / height. At 2560 it is 0.075, so −30 pixels give −2.25 and 64 give
    // 4.8.
    const Case cases[] = {
        {1080, 1920, {100, -50}, 10.0f, -5.0f},
        {540, 960, {100, -50}, 20.0f, -10.0f},  // half the pixels for the same swipe
        {1440, 2560, {-30, 64}, -2.25f, 4.8f},
    };
    for (const Case& c : cases) {
        // The screen size is set first because the scaling depends on it. The movement comes in
        // two halves, so the axis must add up the steps of a frame and not keep just the last one.
        Frame([&](InputState& in) {
            in.SetScreenSize(c.width, c.height);
            in.PointerDown({500, 500});
            in.PointerMove(Vector2(500, 500) + c.move * 0.5f);
            in.PointerMove(Vector2(500, 500) + c.move);
        });
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), c.x) << c.height;
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), c.y) << c.height;
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(Screen::height(), c.height);
        // Releasing at the current position adds no movement, and the idle frame after it shows
        // that the axis falls back to 0 instead of keeping its last value.
        Frame([](InputState& in) { in.PointerUp(in.PointerPosition()); });
        Frame();
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // no movement, no axis
    }
}

TEST_F(InputStateTest, APressJumpsToItsPlaceWithoutCountingAsMovement) {
    Frame([](InputState& in) { in.PointerMove({10, 10}); });
    // The jump from (10, 10) to (800, 1500) must not count, or a finger set down elsewhere would
    // swing whatever the axes control.
    Frame([](InputState& in) { in.PointerDown({800, 1500}); });
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vector2(800, 1500));
    Frame([](InputState& in) { in.PointerUp({810, 1500}); });  // the last step of a release counts
    // Ten pixels × 0.1 give 1.0, as the screen in this test has the reference height and the scale
    // is 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
}

TEST_F(InputStateTest, KeysAndOtherButtons) {
    Frame([](InputState& in) {
        in.KeyDown(KeyCode::Q);
        in.PointerDown({1, 1}, 1);
    });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // A second KeyDown without a KeyUp in between keeps the key held but makes no new press edge.
    Frame([](InputState& in) { in.KeyDown(KeyCode::Q); });  // auto-repeat
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    Frame([](InputState& in) {
        in.KeyUp(KeyCode::Q);
        // Stray input must be harmless: releasing a key that isn't held gives no release edge, and
        // a button number out of range is ignored.
        in.KeyUp(KeyCode::E);  // never went down
        in.PointerUp({1, 1}, 7);  // no such button
    });
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetMouseButton(7));
    // Button 1 is still held from the first frame, because the release was for button 7 and must
    // not touch the others.
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST(KeyCodeTest, NamesRoundTrip) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const auto key = KeyCode(i);
        // The lookup returns an optional, so a key whose name is missing from the lookup fails
        // here as well as one that maps to a wrong key.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << i;
    }
    EXPECT_EQ(KeyCodeFromName("LeftShift"), KeyCode::LeftShift);
    EXPECT_FALSE(KeyCodeFromName("Shift").has_value());
}

// This is a plain TEST without the engine fixture, so the static calls have no engine to ask. They
// must fall back to idle input and a 1080 × 1920 screen.
TEST(InputFacadeTest, WithoutAnEngineEverythingIsIdle) {
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

}  // namespace
