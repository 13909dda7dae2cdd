// Record and replay: the pointer events of an autoplay run, saved with
// --record, fed back with --replay into a fresh data folder, reach the same
// end state (stored progress and every body's pose, as one hash).

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/input_script.h"
#include "tests/e2e/artillery_run.h"
#include "tests/support/engine_test.h"

namespace {

using e2e::ArtilleryRun;

TEST(ReplayTest, AReplayedRecordingReachesTheSameEndState) {
    // Separate folders keep the replay from starting with the progress that the recorded run
    // stored. The recording itself lies in the first folder, which therefore has to last until the
    // replay is done.
    testsupport::TempDir recordData, replayData;
    const std::string recording = (recordData.Path() / "level1.input.json").string();
    const ArtilleryRun recorded =
        ArtilleryRun::Run("--autoplay --level 1 --record " + recording + " --data-dir " + recordData.Path().string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

    // What was recorded is the finger: presses, moves and releases in game seconds.
    const engine::InputScript script = engine::InputScript::Load(recording);
    EXPECT_EQ(script.screenWidth, 540);
    EXPECT_EQ(script.screenHeight, 960);
    ASSERT_FALSE(script.events.empty());
    EXPECT_EQ(script.events.front().event.type, engine::InputEventType::PointerDown);

    // A replay without --frames stops at its last event, as the next test shows. Passing the
    // recorded count makes both runs equally long, so that whatever happened after the last touch
    // is in both end states.
    const int frames = recorded.stats["frames"].get<int>();
    const ArtilleryRun replayed = ArtilleryRun::Run("--level 1 --replay " + recording + " --frames " +
                                                    std::to_string(frames) + " --data-dir " +
                                                    replayData.Path().string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(replayed.stats["progress"], recorded.stats["progress"]);
    // Equal progress alone would also hold if neither run had won; level 2 shows that the win was
    // replayed.
    EXPECT_EQ(replayed.stats["progress"]["level"], 2);
    EXPECT_EQ(replayed.stats["state_hash"], recorded.stats["state_hash"]);
}

TEST(ReplayTest, AReplayStopsAtItsLastEvent) {
    testsupport::TempDir data;
    const std::string file = (data.Path() / "tap.input.json").string();
    std::ofstream(file) << R"({"events": [{"time": 0.5, "type": "pointerDown", "position": [270, 480]},
                                           {"time": 1.0, "type": "pointerUp", "position": [270, 480]}]})";
    const ArtilleryRun run = ArtilleryRun::Run("--replay " + file + " --data-dir " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // No --frames is given, so the script alone sets the length: the last event is at 1.0 s, which
    // makes 60 frames of 1/60 s.
    EXPECT_EQ(run.stats["frames"], 60);
}

TEST(ReplayTest, ABrokenRecordingIsRefusedNamingTheField) {
    testsupport::TempDir data;
    const std::string file = (data.Path() / "broken.input.json").string();
    // The event has a time and a type but no position, so the message must name the file and the
    // path events[0].position.
    std::ofstream(file) << R"({"events": [{"time": 0.5, "type": "pointerDown"}]})";
    const ArtilleryRun run = ArtilleryRun::Run("--replay " + file + " --data-dir " + data.Path().string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(file + ": events[0].position"), std::string::npos) << run.output;
}

}  // namespace
