#include "fracture/geometry/support_graph.h"

#include <gtest/gtest.h>

namespace {

// A small building, pieces by index:
//
//   5 (roof) on 3 and 4
//   3 on 1, 4 on 2, and 3 beside 4
//   1 and 2 on the ground (0 is the ground-floor piece under 1 only)
//   6 hangs off 5 alone
const std::vector<int> CONTACTS = {0, 1, 1, 3, 2, 4, 3, 4, 3, 5, 4, 5, 5, 6};
const std::vector<int> GROUNDED = {0, 2};

TEST(SupportGraphTest, PiecesLeftWithoutAPathOfHeldPiecesToTheGroundAreUnsupported) {
    struct Case {
        const char* name;
        std::vector<int> freed;
        std::vector<int> unsupported;
    };
    const Case cases[] = {
        {"nothing freed", {}, {}},
        {"one side's ground floor: the other side still holds all", {0}, {}},
        {"both ground pieces: everything above", {0, 2}, {1, 3, 4, 5, 6}},
        {"the roof: what hangs off it", {5}, {6}},
        {"the middle of one side: still held across", {1}, {}},
        {"the middle of both sides", {1, 4}, {3, 5, 6}},
    };
    SupportGraph graph(7, CONTACTS, GROUNDED);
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
    const std::vector<int> contacts = {0, 1, 1, 9, 2};
    SupportGraph graph(3, contacts, std::vector<int>{0, -1});
    EXPECT_EQ(graph.Problem(), "contacts has an odd number of entries (two per contact)");
    SupportGraph second(3, std::vector<int>{0, 1, 1, 9}, std::vector<int>{0, -1});
    EXPECT_EQ(second.Problem(), "contacts[3] = 9 names no piece (there are 3)");
    std::vector<int> unsupported;
    second.FindUnsupported({1, 1, 1}, unsupported);
    EXPECT_EQ(unsupported, std::vector<int>{2});  // 0 stands, 1 rests on it, 2 touches nothing
    // A held list shorter than the pieces counts the rest as freed.
    second.FindUnsupported({0, 1}, unsupported);
    EXPECT_EQ(unsupported, std::vector<int>{1});
}

}  // namespace
