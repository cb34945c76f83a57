// The grid of zombie boxes by cell: which cells list a box, closed edges on
// cell borders, boxes beyond the grid, NaN, refiling, and a seeded
// comparison with testing every box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "level/FigureIndex.h"

namespace {

constexpr float kCell = 32;
constexpr int kColumns = 10;
constexpr int kRows = 6;
// The negative origin shifts the cells: the grid covers x from -32 to 288 and y from -64 to 128,
// so the point (0, 0) lies in column 1, row 2.
const mv::Vec2 kOrigin(-32, -64);

// The layout comes first, then `clear` with the number of figures; the tests place only figures
// numbered below that count.
FigureIndex grid(size_t count) {
    FigureIndex index;
    index.layOut(kOrigin, mv::Size(kCell, kCell), kColumns, kRows);
    index.clear(count);
    return index;
}

std::vector<uint32_t> listed(const FigureIndex& index, const mv::Vec2& point) {
    const FigureIndex::Cell* cell = index.cellAt(point);
    return cell ? std::vector<uint32_t>(cell->begin(), cell->end()) : std::vector<uint32_t>{};
}

bool lists(const FigureIndex& index, const mv::Vec2& point, uint32_t figure) {
    const std::vector<uint32_t> cell = listed(index, point);
    return std::find(cell.begin(), cell.end(), figure) != cell.end();
}

}  // namespace

TEST(FigureIndexTest, ABoxIsListedUnderEveryCellItOverlapsAndNoOther) {
    FigureIndex index = grid(1);
    index.place(0, mv::Rect(10, 10, 30, 30));  // cells 1 and 2 across, 2 and 3 up
    EXPECT_TRUE(lists(index, {11, 11}, 0));
    EXPECT_TRUE(lists(index, {39, 39}, 0));
    // This point is left of the box, which starts at x 10, but shares a cell with it. A cell names
    // the boxes that may hold a point; whether one does needs its own test.
    EXPECT_TRUE(lists(index, {1, 39}, 0));
    EXPECT_FALSE(lists(index, {-1, 11}, 0));
    EXPECT_FALSE(lists(index, {11, 65}, 0));
    EXPECT_FALSE(lists(index, {70, 11}, 0));
}

TEST(FigureIndexTest, BoxEdgesOnCellBordersReachTheNextCellSinceEdgesAreInside) {
    FigureIndex index = grid(1);
    index.place(0, mv::Rect(0, 0, 32, 32));
    EXPECT_TRUE(lists(index, {32, 32}, 0));  // the corner belongs to the box
    EXPECT_TRUE(lists(index, {0, 0}, 0));
    EXPECT_FALSE(lists(index, {-0.5f, 0}, 0));  // the cell left of the box
}

TEST(FigureIndexTest, PointsBeyondTheGridAndNaNHaveNoCell) {
    FigureIndex index = grid(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(index.cellAt({-33, 0}), nullptr);
    EXPECT_EQ(index.cellAt({0, -65}), nullptr);
    // The grid's lower borders belong to it and its upper ones do not: x 288 has no cell, while
    // the origin itself has one.
    EXPECT_EQ(index.cellAt({kOrigin.x + kColumns * kCell, 0}), nullptr);
    EXPECT_EQ(index.cellAt({0, kOrigin.y + kRows * kCell}), nullptr);
    // NaN compares false with every bound, so a check that only looks for values too small or too
    // large would let it through.
    EXPECT_EQ(index.cellAt({nan, 0}), nullptr);
    EXPECT_EQ(index.cellAt({0, nan}), nullptr);
    EXPECT_NE(index.cellAt(kOrigin), nullptr);
}

TEST(FigureIndexTest, BoxesWithoutPointsAreNotFiledAndLargeOnesAreClipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    FigureIndex index = grid(5);
    index.place(0, mv::Rect(nan, 0, 10, 10));
    // With a negative width the right edge lies left of the left one, so the box holds no point.
    index.place(1, mv::Rect(0, 0, -5, 10));
    index.place(2, mv::Rect(-500, -500, 10, 10));
    index.place(3, mv::Rect(-inf, -inf, inf, inf));  // maxX is NaN: holds no point
    // The box reaches from x -1000 to 4000 but is only one unit high, so it belongs in all ten
    // columns of row 3 and in no other row.
    index.place(4, mv::Rect(-1000, 50, 5000, 1));
    // Half-cell steps probe each column twice. The second check, at y 0, looks into row 2, where
    // none of the five boxes may turn up.
    for (float x = kOrigin.x; x < kOrigin.x + kColumns * kCell; x += kCell / 2) {
        EXPECT_EQ(listed(index, {x, 50.5f}), std::vector<uint32_t>{4}) << x;
        EXPECT_TRUE(listed(index, {x, 0}).empty()) << x;
    }
}

TEST(FigureIndexTest, PlacingAgainMovesTheFigureAndKeepsListsInRisingOrder) {
    FigureIndex index = grid(3);
    for (uint32_t i = 0; i < 3; ++i)
        index.place(i, mv::Rect(100, 100, 10, 10));
    index.place(1, mv::Rect(0, 0, 10, 10));
    EXPECT_EQ(listed(index, {105, 105}), (std::vector<uint32_t>{0, 2}));
    // Figure 1 must return to its place between 0 and 2; appending it would give 0, 2, 1.
    index.place(1, mv::Rect(100, 100, 10, 10));
    EXPECT_EQ(listed(index, {105, 105}), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(listed(index, {5, 5}).empty());
}

TEST(FigureIndexTest, TheKeptBoxIsTheLastPlacedEvenWithinTheSameCells) {
    FigureIndex index = grid(2);
    index.place(0, mv::Rect(100, 100, 10, 10));
    index.place(1, mv::Rect(0, 0, 10, 10));
    // A small step and a turn that leave the box in its cells.
    index.place(0, mv::Rect(100.5f, 101, 9, 11));
    EXPECT_EQ(index.boxOf(0), mv::Rect(100.5f, 101, 9, 11));
    EXPECT_EQ(index.boxOf(1), mv::Rect(0, 0, 10, 10));
    // Beyond the grid: not filed, yet kept.
    index.place(1, mv::Rect(-500, -500, 10, 10));
    EXPECT_EQ(index.boxOf(1), mv::Rect(-500, -500, 10, 10));
    index.place(1, mv::Rect(0, 0, 10, 10));
    index.resize(1);
    index.resize(2);
    EXPECT_EQ(index.boxOf(0), mv::Rect(100.5f, 101, 9, 11));
    EXPECT_TRUE(std::isnan(index.boxOf(1).minX()));
    // Placed again where it stood before it was forgotten: filed again.
    index.place(1, mv::Rect(0, 0, 10, 10));
    EXPECT_TRUE(lists(index, {5, 5}, 1));
}

TEST(FigureIndexTest, ClearAndANewLayoutEmptyTheGrid) {
    FigureIndex index = grid(1);
    index.place(0, mv::Rect(0, 0, 10, 10));
    index.clear(1);
    EXPECT_TRUE(listed(index, {5, 5}).empty());
    index.place(0, mv::Rect(0, 0, 10, 10));
    // With cells of 16 the grid ends at (128, 32), so (5, 5) still has a cell and the empty list
    // below does not come from a point off the grid.
    index.layOut(kOrigin, mv::Size(16, 16), kColumns, kRows);
    index.clear(1);
    EXPECT_TRUE(listed(index, {5, 5}).empty());
}

TEST(FigureIndexTest, EveryBoxHoldingAPointIsListedInItsCellSeeded) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> x(-80, 380);
    std::uniform_real_distribution<float> y(-100, 180);
    std::uniform_real_distribution<float> side(0, 90);
    std::uniform_int_distribution<int> pick(0, 39);
    std::vector<mv::Rect> boxes(40);
    FigureIndex index = grid(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = mv::Rect(x(rng), y(rng), side(rng), side(rng));
        index.place(i, boxes[i]);
    }
    for (int round = 0; round < 2000; ++round) {
        const auto moved = static_cast<size_t>(pick(rng));
        // Half of the boxes land on whole cells, so their edges meet cell borders.
        const bool aligned = round % 2 == 0;
        boxes[moved] = aligned ? mv::Rect(std::round(x(rng) / kCell) * kCell,
                                          std::round(y(rng) / kCell) * kCell, kCell, 2 * kCell)
                               : mv::Rect(x(rng), y(rng), side(rng), side(rng));
        index.place(moved, boxes[moved]);
        const mv::Rect& probe = boxes[static_cast<size_t>(pick(rng))];
        for (const mv::Vec2& p :
             {mv::Vec2(x(rng), y(rng)), probe.origin, mv::Vec2(probe.maxX(), probe.maxY()),
              mv::Vec2(probe.minX(), probe.maxY())}) {
            const FigureIndex::Cell* cell = index.cellAt(p);
            if (!cell)
                continue;
            EXPECT_TRUE(std::is_sorted(cell->begin(), cell->end()));
            EXPECT_EQ(std::adjacent_find(cell->begin(), cell->end()), cell->end());
            for (uint32_t j = 0; j < boxes.size(); ++j) {
                if (boxes[j].containsPoint(p)) {
                    ASSERT_TRUE(std::find(cell->begin(), cell->end(), j) != cell->end())
                        << "round " << round << " box " << j;
                }
            }
        }
    }
}

namespace {

/// Every cell's list, read through the public look-up at each cell's centre.
std::vector<std::vector<uint32_t>> allCells(const FigureIndex& index) {
    std::vector<std::vector<uint32_t>> cells;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            cells.push_back(listed(index, {kOrigin.x + (static_cast<float>(c) + 0.5f) * kCell,
                                           kOrigin.y + (static_cast<float>(r) + 0.5f) * kCell}));
    return cells;
}

/// The grid filed afresh: cleared, then every box placed once.
FigureIndex rebuilt(const std::vector<mv::Rect>& boxes) {
    FigureIndex index = grid(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        index.place(i, boxes[i]);
    return index;
}

}  // namespace

// Refiling keeps the last filing and moves only what changed; after any run
// of moves, figures coming and going (the list shrinks from any place, as
// when zombies die, or grows) and a refile of all, every cell must list what
// a grid filed afresh lists.
TEST(FigureIndexTest, ResizedAndRefiledGridEqualsOneFiledAfreshSeeded) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> x(-80, 380);
    std::uniform_real_distribution<float> y(-100, 180);
    std::uniform_real_distribution<float> side(0, 70);
    std::uniform_int_distribution<int> change(0, 9);
    std::vector<mv::Rect> boxes(30);
    for (mv::Rect& box : boxes)
        box = mv::Rect(x(rng), y(rng), side(rng), side(rng));
    FigureIndex index = rebuilt(boxes);
    for (int round = 0; round < 400; ++round) {
        const int what = change(rng);
        if (what == 0 && !boxes.empty()) {
            // Some figures leave; the later ones move down the list.
            std::uniform_int_distribution<size_t> at(0, boxes.size() - 1);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(at(rng)));
            if (round % 3 == 0 && !boxes.empty())
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(at(rng) % boxes.size()));
        } else if (what == 1) {
            for (int k = 0; k < 1 + round % 3; ++k)
                boxes.emplace_back(x(rng), y(rng), side(rng), side(rng));
        } else {
            for (mv::Rect& box : boxes)
                if (change(rng) < 3)
                    box.origin += mv::Vec2(x(rng) / 40, y(rng) / 40);
        }
        // A box of no points now and then (left out of every cell).
        if (round % 17 == 0 && !boxes.empty())
            boxes[static_cast<size_t>(round) % boxes.size()] = mv::Rect(10, 10, -1, 5);
        index.resize(boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            index.place(i, boxes[i]);
        ASSERT_EQ(allCells(index), allCells(rebuilt(boxes))) << "round " << round;
    }
}

TEST(FigureIndexTest, ResizeToFewerForgetsTheFiguresBeyondTheCount) {
    FigureIndex index = grid(3);
    for (uint32_t i = 0; i < 3; ++i)
        index.place(i, mv::Rect(100, 100, 10, 10));
    index.resize(1);
    EXPECT_EQ(listed(index, {105, 105}), (std::vector<uint32_t>{0}));
    index.resize(3);
    EXPECT_EQ(listed(index, {105, 105}), (std::vector<uint32_t>{0}));
    index.place(2, mv::Rect(100, 100, 10, 10));
    EXPECT_EQ(listed(index, {105, 105}), (std::vector<uint32_t>{0, 2}));
}
