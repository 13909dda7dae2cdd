// Every level as a person plays it: the autoplay aims only at the targets it
// sees on the screen (in the part the display leaves clear, not behind the
// ground or a building; from the drone it looks around for them) and wins,
// from a fresh start. This is its default, so level_win_test.cpp plays every
// level so on the game's 540 × 960 (9:16) screen; here it plays them on a
// 9:20 phone (540 × 1200). A target out of view would hold it at its spot
// until it gave up (level 2 did, at "1/3"). The smoke of the blasts is
// measured on the way: it never hides a target of the spot for more than
// about 2 s.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/level_database.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"

namespace {

class PlayBySightTest : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayBySightTest, WinsOnA9x20PhoneSeeingOnlyWhatIsOnTheScreen) {
    const int level = GetParam();
    LevelDatabase::SetCurrentLevel(level);
    autoplay::AutoplayOptions options;
    options.singleLevel = true;
    options.bySight = true;
    options.measureSmoke = true;
    std::string steps;
    options.log = [&steps](const std::string& line) { steps += line + "\n"; };
    autoplay::Autoplay player(options);
    e2e::PlayInProcess(Engine(), player, 400.0, {}, {540, 1200});
    ASSERT_TRUE(player.Won()) << player.FailureReason() << "\n"
                              << (steps.size() > 3000 ? "..." + steps.substr(steps.size() - 3000) : steps);
    const autoplay::SmokeMeter& smoke = player.Levels()[0].smoke;
    std::printf("Level%d smoke: %s\n", level, smoke.Json().c_str());
    EXPECT_LE(smoke.LongestHidden(), 2.5) << smoke.LongestHiddenTarget();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayBySightTest, ::testing::Range(1, 23),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
