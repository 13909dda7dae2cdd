/*
 * Runs input scripts through the engine frame by frame and checks what game code reads from them.
 * A script parsed from JSON goes to a ScriptedInput, whose Apply feeds the engine's InputState
 * before each engine step, and a component sums the axes in its Update. In the other direction an
 * InputRecorder captures InputState after each step, and its script is saved, loaded and compared.
 * Both directions advance by Time::kHeadlessFrameTime, so event times map to known frames. The
 * parser test needs no engine: it feeds in malformed text and expects an InputScriptError that
 * names the file and the field.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/input/input_state.h"
#include "platform/input/scripted_input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// Sums the axes game code reads over a drag, as the gun's aiming does.
class DragAimer : public Component {
public:
    float sumX = 0.0f;
    float sumY = 0.0f;
    int presses = 0;
    int releases = 0;
    // Frame count at the latest press, which ties an event's time in the script to the frame that
    // saw it.
    uint64_t pressFrame = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            ++presses;
            pressFrame = Time::frameCount();
        }
        if (Input::GetMouseButtonUp(0)) ++releases;
        // Added on every frame, not just between press and release, so movement that arrives
        // together with the pointerUp is counted too.
        sumX += Input::GetAxis("Mouse X");
        sumY += Input::GetAxis("Mouse Y");
    }
};

class InputScriptTest : public testsupport::EngineTest {
protected:
    /// Frames as a headless host runs them: it reports its own screen, then the replay feeds.
    void Play(ScriptedInput& replay, int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine().Input().BeginFrame();
            // Set again before each Apply, so the script's own screen size holds only if the
            // replay puts it back every frame.
            Engine().Input().SetScreenSize(540, 960);
            // The engine has not stepped yet, so its clock still shows the previous frame; adding
            // one step gives the time of the coming frame. Without it, events would arrive a frame
            // late.
            replay.Apply(Engine().Input(), Time::timeAsDouble() + Time::kHeadlessFrameTime);
            Engine().Frame(Time::kHeadlessFrameTime);
        }
    }
};

TEST_F(InputScriptTest, ReplayedDragSumsToTheDragDistanceScaledToTheScreen) {
    // A drag of (+240, −90) pixels on a 720 × 1280 screen, in uneven steps.
    const InputScript script = InputScript::Parse(R"({
      "screen": [720, 1280],
      "events": [
        {"time": 0.1, "type": "pointerDown", "position": [300, 600]},
        {"time": 0.15, "type": "pointerMove", "position": [310, 590]},
        {"time": 0.15, "type": "pointerMove", "position": [350, 580]},
        {"time": 0.3, "type": "pointerMove", "position": [500, 540]},
        {"time": 0.45, "type": "pointerUp", "position": [540, 510]}
      ]
    })", "drag.json");
    auto& aimer = *Scene().CreateObject("gun").AddComponent<DragAimer>();
    ScriptedInput replay(script);
    // 60 frames are one second, well past the last event at 0.45 s. The two moves at 0.15 s fall
    // on one frame, and the pointerUp itself moves the pointer by (40, -30), so x sums as 10 + 40
    // + 150 + 40 = 240.
    Play(replay, 60);
    EXPECT_TRUE(replay.Finished());
    EXPECT_EQ(aimer.presses, 1);
    EXPECT_EQ(aimer.releases, 1);
    EXPECT_EQ(aimer.pressFrame, 6u);  // the first frame at or after 0.1 s
    // Gives 0.15 per pixel, so the sums are 36 and -13.5. Using the host's height of 960 instead
    // would give 0.2 and an x sum of 48.
    const float scale = 0.1f * 1920.0f / 1280.0f;
    EXPECT_NEAR(aimer.sumX, 240.0f * scale, 1e-3f);
    EXPECT_NEAR(aimer.sumY, -90.0f * scale, 1e-3f);
    EXPECT_EQ(Engine().Input().ScreenWidth(), 720);
}

TEST_F(InputScriptTest, RecordedEventsReplayOnTheFramesThatSawThem) {
    InputRecorder recorder;
    auto frame = [&](const std::function<void(InputState&)>& feed) {
        Engine().Input().BeginFrame();
        feed(Engine().Input());
        Engine().Frame(Time::kHeadlessFrameTime);
        // Captured after the engine step, when the clock already shows the frame that saw the
        // events; before it, each time would be one step early.
        recorder.CaptureFrame(Engine().Input(), Time::timeAsDouble());
    };
    Engine().Input().SetScreenSize(540, 960);
    frame([](InputState& in) { in.PointerDown({10, 20}); });
    frame([](InputState&) {});
    // Two events in one frame share a time, so their order in the script is all that separates
    // them: the move becomes events[1] and the key events[2].
    frame([](InputState& in) {
        in.PointerMove({15, 25});
        in.KeyDown(KeyCode::LeftShift);
    });
    frame([](InputState& in) { in.PointerUp({15, 30}, 0); });

    const std::filesystem::path file = Temp().Path() / "run.json";
    recorder.Script().Save(file);
    const InputScript loaded = InputScript::Load(file);
    EXPECT_EQ(loaded.screenWidth, 540);
    EXPECT_EQ(loaded.screenHeight, 960);
    // Four events from four frames, as the second frame feeds nothing and the third feeds two.
    // ASSERT stops the test here because the lines below index into the list.
    ASSERT_EQ(loaded.events.size(), 4u);
    EXPECT_EQ(loaded.events, recorder.Script().events);
    // The move was fed on the third frame, so its time is 3/60 = 0.05 s.
    EXPECT_NEAR(loaded.events[1].time, 3.0 / 60.0, 1e-12);
    EXPECT_EQ(loaded.events[1].event.key, KeyCode::None);
    EXPECT_EQ(loaded.events[2].event.key, KeyCode::LeftShift);
}

TEST(InputScriptParseTest, BadScriptsNameTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Each message is only a part of the expected error text. Event indexes count from 0, so "bad
    // position" puts a valid event first and must report events[1]. The range cases fail at
    // different stages: 1e400 doesn't fit a double and is rejected as JSON, while 1e9 is a valid
    // number but beyond 86400. 4294967296 is 2^32, which would wrap to 0 in 32 bits, and 1e300
    // exceeds the largest float.
    const Case cases[] = {
        {"not json", "{", "bad.json: not valid JSON"},
        {"no events", R"({"screen": [1, 2]})", "bad.json: events: expected an array"},
        {"unknown top field", R"({"events": [], "speed": 2})", "bad.json: speed: unknown field"},
        {"bad screen", R"({"screen": [0, 10], "events": []})", "bad.json: screen: expected [width, height]"},
        {"missing time", R"({"events": [{"type": "pointerDown", "position": [1, 2]}]})",
         "bad.json: events[0].time: expected game seconds"},
        {"unknown type", R"({"events": [{"time": 0, "type": "tap", "position": [1, 2]}]})",
         "bad.json: events[0].type: expected one of pointerDown"},
        {"bad position",
         R"({"events": [{"time": 0, "type": "pointerDown", "position": [1, 2]}, {"time": 1, "type": "pointerMove", "position": [1]}]})",
         "bad.json: events[1].position: expected pixels [x, y]"},
        {"bad button", R"({"events": [{"time": 0, "type": "pointerUp", "position": [1, 2], "button": 4}]})",
         "bad.json: events[0].button"},
        {"unknown key", R"({"events": [{"time": 0, "type": "keyDown", "key": "Hyper"}]})",
         "bad.json: events[0].key: expected a key name"},
        {"unknown event field", R"({"events": [{"time": 0, "type": "keyDown", "key": "Q", "repeat": true}]})",
         "bad.json: events[0].repeat: unknown field"},
        {"number beyond a double", R"({"events": [{"time": 1e400, "type": "keyDown", "key": "Q"}]})",
         "bad.json: not valid JSON"},
        {"time beyond a day", R"({"events": [{"time": 1e9, "type": "keyDown", "key": "Q"}]})",
         "bad.json: events[0].time: expected game seconds (a number from 0 to 86400)"},
        {"screen beyond 32 bits", R"({"screen": [4294967296, 1920], "events": []})",
         "bad.json: screen: expected [width, height] in pixels, each from 1 to 65536"},
        {"position beyond a float",
         R"({"events": [{"time": 0, "type": "pointerDown", "position": [1e300, 2]}]})",
         "bad.json: events[0].position: expected pixels [x, y]"},
        {"out of order",
         R"({"events": [{"time": 2, "type": "keyDown", "key": "Q"}, {"time": 1, "type": "keyUp", "key": "Q"}]})",
         "bad.json: events[1].time: earlier than the event before it"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "bad.json");
            // Reached only if Parse accepts the text. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const InputScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
    // An unreadable file raises the same exception type as bad text, so one catch covers both.
    EXPECT_THROW(InputScript::Load("/nonexistent/run.json"), InputScriptError);
}

}  // namespace
