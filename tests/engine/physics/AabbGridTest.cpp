// The grid the course's static colliders sit in for ray and box queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/AabbGrid.h"

using namespace engine;

namespace {

// Runs Segment and returns the reported ids in sorted order, so tests don't depend on the order in
// which cells are walked. Duplicates are kept, so a box reported twice fails the comparison. fits
// receives Segment's result, false when the walk would need more than maxCells cells.
std::vector<int> Visited(AabbGrid& g, Vector3 a, Vector3 b, int maxCells = 64, bool* fits = nullptr) {
    std::vector<int> out;
    const bool ok = g.Segment(a, b, maxCells, [&](int id) { out.push_back(id); });
    if (fits) *fits = ok;
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AabbGridTest, SegmentsReportTheBoxesTheyCrossOnceEach) {
    AabbGrid g;
    // With cells of 16, the wall's 40 units cover at least three of them and the island covers
    // all, so a box must be reported once however many of its cells are crossed. Sharing a cell
    // isn't enough either: rays above the island's top at y = 0 must not report it.
    g.Build({{{0, 0, 0}, {2, 2, 2}, 10},          // a buoy
             {{20, 0, -1}, {60, 4, 1}, 11},       // a long wall over several cells
             {{-500, -1, -500}, {500, 0, 500}, 12},  // an island over every cell
             {{0, 5, 40}, {2, 7, 42}, 13}},        // high above the water
            16.f);
    struct Case {
        const char* what;
        Vector3 a, b;
        std::vector<int> expect;
    } cases[] = {
        {"through the buoy", {1, 1, -5}, {1, 1, 5}, {10}},
        {"along the wall, crossing its cells", {15, 2, 0}, {70, 2, 0}, {11}},
        {"above everything", {-5, 10, 0}, {70, 10, 0}, {}},
        {"down onto the island", {100, 5, 100}, {100, -5, 100}, {12}},
        {"under the high box", {1, 1, 41}, {1, 3, 41}, {}},
        {"into the high box", {1, 1, 41}, {1, 6, 41}, {13}},
        {"a point inside the buoy", {1, 1, 1}, {1, 1, 1}, {10}},
    };
    for (const Case& c : cases) EXPECT_EQ(Visited(g, c.a, c.b), c.expect) << c.what;
}

TEST(AabbGridTest, TooLongASegmentAsksTheCallerToLookElsewhere) {
    AabbGrid g;
    // About 63 cells along x and as many along z make a diagonal walk of roughly 125 cells, well
    // over the limit of 64.
    g.Build({{{0, 0, 0}, {1, 1, 1}, 1}, {{1000, 0, 1000}, {1001, 1, 1001}, 2}}, 16.f);
    bool fits = true;
    // Nothing is reported when the walk is refused, even though the segment starts right beside
    // box 1, so a caller can fall back to another search without seeing a box twice.
    EXPECT_TRUE(Visited(g, {0.5f, 0.5f, -1}, {1000.5f, 0.5f, 1000.5f}, 64, &fits).empty());
    EXPECT_FALSE(fits);
    EXPECT_EQ(Visited(g, {0.5f, 0.5f, -1}, {0.5f, 0.5f, 20}, 64, &fits), std::vector<int>{1});  // a short one
    EXPECT_TRUE(fits);
    // Far outside the boxes' extent, however long, only the edge cells count.
    EXPECT_EQ(Visited(g, {-1e6f, 0.5f, 0.5f}, {-2e6f, 0.5f, 0.5f}, 64, &fits), std::vector<int>{});
    // Unclipped, the million units would take 62500 cells.
    EXPECT_TRUE(fits);
}

TEST(AabbGridTest, BoxQueriesFindOverlapsAndEmptyGridsAnswerAtOnce) {
    AabbGrid g;
    // AnyOverlap returns an optional: no value means too many cells. Comparing with false
    // therefore also checks that an answer was given, since an empty optional equals neither true
    // nor false.
    EXPECT_EQ(g.AnyOverlap({0, 0, 0}, {1, 1, 1}, 64), false);
    EXPECT_TRUE(Visited(g, {0, 0, 0}, {5, 0, 0}).empty());
    g.Build({{{10, 0, 10}, {12, 3, 12}, 7}}, 16.f);
    EXPECT_EQ(g.AnyOverlap({11, 1, 11}, {11.5f, 1.5f, 11.5f}, 64), true);
    EXPECT_EQ(g.AnyOverlap({0, 0, 0}, {9, 9, 9}, 64), false);
    EXPECT_EQ(g.AnyOverlap({11, 4, 11}, {12, 5, 12}, 64), false);  // above it
    // Building again replaces the old contents and stretches the grid's extent, so the large query
    // below now covers about 63 * 63 cells.
    g.Build({{{10, 0, 10}, {12, 3, 12}, 7}, {{1000, 0, 1000}, {1001, 1, 1001}, 8}}, 16.f);
    EXPECT_FALSE(g.AnyOverlap({0, 0, 0}, {1000, 1, 1000}, 64).has_value());  // too many cells
    EXPECT_EQ(g.AnyOverlap({995, 0, 995}, {1000.5f, 0.5f, 1000.5f}, 64), true);
    std::vector<AabbGrid::Box> found;
    EXPECT_TRUE(g.CollectOverlaps({990, 0, 990}, {1000.5f, 0.5f, 1000.5f}, 64, found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 8);
    EXPECT_FALSE(g.CollectOverlaps({0, 0, 0}, {1000, 1, 1000}, 64, found));  // too many cells
    // A refused query leaves the caller's list as it was.
    EXPECT_EQ(found.size(), 1u);
    g.Clear();
    EXPECT_TRUE(g.empty());
}

}  // namespace
