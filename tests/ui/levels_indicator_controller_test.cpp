/*
 * Checks the strip of five level markers in the main menu: the numbers they show and how many of
 * them are blue. The strip moves in blocks of five, so the rows cover the first and last level of
 * a block and one in the middle.
 */
#include "ui/levels_indicator_controller.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "ui/level_ui_data.h"

namespace {

using namespace engine;

// The block starts at level - (level - 1) % 5. For level 23 that is 23 - 2 = 21, and the markers
// 21, 22 and 23 are reached, so three are blue.
struct StripCase {
    int level;
    int first;    // number on the first marker
    int reached;  // markers coloured blue
};

class LevelStripTest : public uitest::ScreensTest,
                       public ::testing::WithParamInterface<StripCase> {};

TEST_P(LevelStripTest, ShowsTheBlockOfFiveHoldingTheLevel) {
    const StripCase& c = GetParam();
    SetLevel(c.level);
    Build({"Prefabs/UI/MainMenu"});
    const Color blue = Colors::FromBytes(75, 175, 230);
    for (int i = 0; i < 5; ++i) {
        // The objects are always named Level1 to Level5; only their texts change with the block.
        auto* marker = Named<LevelUIData>("Level" + std::to_string(i + 1));
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->text->text, std::to_string(c.first + i));
        const Color expected = i < c.reached ? blue : Colors::white;
        EXPECT_EQ(marker->content->color, expected) << "marker " << i;
        // A line takes the colour of the marker it leads to. The first marker has none before it,
        // so it is left out.
        if (i > 0) {
            EXPECT_EQ(marker->line->color, expected) << "line before marker " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStripTest,
                         ::testing::Values(StripCase{1, 1, 1}, StripCase{5, 1, 5},
                                           StripCase{6, 6, 1}, StripCase{10, 6, 5},
                                           StripCase{23, 21, 3}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
