/*
 * Checks the bin numbering and the stable bin sort, using each point's index as a record of its
 * input position. Odd rows number their bins backwards so that consecutive bins stay neighbours:
 * with 4 per row, row 1 runs from 7 down to 4.
 */
#include "fracture/geometry/bin_sort.h"

#include <gtest/gtest.h>

#include "fracture/geometry/triangulation_point.h"

namespace {

TEST(BinSortTest, BinsRunAlongASerpentine) {
    EXPECT_EQ(BinSort::GetBinNumber(0, 0, 4), 0);
    EXPECT_EQ(BinSort::GetBinNumber(0, 3, 4), 3);
    EXPECT_EQ(BinSort::GetBinNumber(1, 0, 4), 7);
    EXPECT_EQ(BinSort::GetBinNumber(1, 3, 4), 4);
    EXPECT_EQ(BinSort::GetBinNumber(2, 2, 3), 8);
}

std::vector<TriangulationPoint> PointsInBins(std::initializer_list<int32_t> bins) {
    std::vector<TriangulationPoint> points;
    for (int32_t bin : bins) points.push_back({{0, 0}, bin, int32_t(points.size())});
    return points;
}

std::vector<int32_t> Indices(const std::vector<TriangulationPoint>& points) {
    std::vector<int32_t> indices;
    for (const auto& p : points) indices.push_back(p.index);
    return indices;
}

TEST(BinSortTest, SortsTheLeadingElementsStablyAndKeepsTheRestInPlace) {
    // The leading bins 2, 0, 2, 1, 0 give the order 1, 4, 3, 0, 2. The last two points stay put,
    // although bin 0 would otherwise move forward.
    const auto points = PointsInBins({2, 0, 2, 1, 0, 0, 3});
    const auto sorted = BinSort::Sort(points, 5, 3);
    EXPECT_EQ(Indices(sorted), (std::vector<int32_t>{1, 4, 3, 0, 2, 5, 6}));
}

TEST(BinSortTest, FewerThanTwoBinsLeaveTheOrder) {
    const auto points = PointsInBins({0, 0, 0});
    EXPECT_EQ(Indices(BinSort::Sort(points, 3, 1)), (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
