#include "fracture/geometry/support_graph.h"

#include <gtest/gtest.h>

namespace {

// A small building, pieces by index (a piece lies on the ones after "on"):
//
//   5 (roof) on 3 and 4;   6 hangs off 5 alone
//   3 on 1, 4 on 2; 3 and 4 stand side by side, which holds neither up
//   1 on 0; 0 and 2 on the ground
const std::vector<int> RESTS_ON = {1, 0, 3, 1, 4, 2, 5, 3, 5, 4, 6, 5};
const std::vector<int> GROUNDED = {0, 2};

TEST(SupportGraphTest, PiecesLeftWithoutAPathOfHeldPiecesToTheGroundAreUnsupported) {
    struct Case {
        const char* name;
        std::vector<int> freed;
        std::vector<int> unsupported;
    };
    const Case cases[] = {
        {"nothing freed", {}, {}},
        {"one side's ground floor: its side falls, the roof stays on the other", {0}, {1, 3}},
        {"both ground pieces: everything above", {0, 2}, {1, 3, 4, 5, 6}},
        {"the roof: what hangs off it", {5}, {6}},
        {"the middle of one side: the neighbour beside it does not hold it", {1}, {3}},
        {"the middle of both sides", {1, 4}, {3, 5, 6}},
    };
    SupportGraph graph(7, RESTS_ON, GROUNDED);
    EXPECT_TRUE(graph.Problem().empty());
    std::vector<int> unsupported;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> held(7, 1);
        for (int piece : c.freed) held[size_t(piece)] = 0;
        graph.FindUnsupported(held, unsupported);
        EXPECT_EQ(unsupported, c.unsupported);
    }
}

TEST(SupportGraphTest, EntriesNamingNoPieceAreLeftOutAndReported) {
    const std::vector<int> restsOn = {1, 0, 1, 9, 2};
    SupportGraph graph(3, restsOn, std::vector<int>{0, -1});
    EXPECT_EQ(graph.Problem(), "restsOn has an odd number of entries (two per pair)");
    SupportGraph second(3, std::vector<int>{1, 0, 1, 9}, std::vector<int>{0, -1});
    EXPECT_EQ(second.Problem(), "restsOn[3] = 9 names no piece (there are 3)");
    std::vector<int> unsupported;
    second.FindUnsupported({1, 1, 1}, unsupported);
    EXPECT_EQ(unsupported, std::vector<int>{2});  // 0 stands, 1 rests on it, 2 touches nothing
    // A held list shorter than the pieces counts the rest as freed.
    second.FindUnsupported({0, 1}, unsupported);
    EXPECT_EQ(unsupported, std::vector<int>{1});
}

}  // namespace
