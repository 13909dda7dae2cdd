// Every level as a person plays it: the autoplay aims only at the targets it
// sees on the screen (in the part the display leaves clear, not behind the
// ground or a building; from the drone it looks around for them), on a 9:16
// and a 9:20 phone, from a fresh start, and wins. A target out of view would
// hold it at its spot until it gave up (level 2 did, at "1/3"). The smoke of
// the blasts is measured on the way (9:16): it never hides a target of the
// spot for more than about 2 s.

#include <cstdio>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "core/level_database.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"

namespace {

struct Phone {
    const char* name;
    e2e::ScreenSize size;
};
const Phone kPhones[] = {{"9x16", {540, 960}}, {"9x20", {540, 1200}}};

class PlayBySightTest : public testsupport::EngineTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(PlayBySightTest, WinsSeeingOnlyWhatIsOnTheScreen) {
    const auto [level, phone] = GetParam();
    LevelDatabase::SetCurrentLevel(level);
    autoplay::AutoplayOptions options;
    options.singleLevel = true;
    options.bySight = true;
    options.measureSmoke = phone == 0;
    std::string steps;
    options.log = [&steps](const std::string& line) { steps += line + "\n"; };
    autoplay::Autoplay player(options);
    e2e::PlayInProcess(Engine(), player, 400.0, {}, kPhones[phone].size);
    ASSERT_TRUE(player.Won()) << player.FailureReason() << "\n"
                              << (steps.size() > 3000 ? "..." + steps.substr(steps.size() - 3000) : steps);
    if (!options.measureSmoke) return;
    const autoplay::SmokeMeter& smoke = player.Levels()[0].smoke;
    std::printf("Level%d smoke: %s\n", level, smoke.Json().c_str());
    EXPECT_LE(smoke.LongestHidden(), 2.5) << smoke.LongestHiddenTarget();
}

INSTANTIATE_TEST_SUITE_P(EveryLevelOnTwoPhones, PlayBySightTest,
                         ::testing::Combine(::testing::Range(1, 23), ::testing::Range(0, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    kPhones[std::get<1>(info.param)].name;
                         });

}  // namespace
