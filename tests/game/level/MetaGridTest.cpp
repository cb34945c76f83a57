// The level's ground as plain data: which cell a point falls in (rows from
// the top, rounding toward zero, so a tile's width beyond the left or top
// edge still reads as the edge cell), what is inside the meta layer, the
// default rectangle of a cell, and the flags read from a tile's properties.

#include <gtest/gtest.h>

#include "level/MetaGrid.h"

namespace {
// 10 x 8 tiles of 32 x 16 points: the map is 320 x 128 points.
MetaGrid grid() {
    return MetaGrid(mv::Size(10, 8), mv::Size(32, 16), mv::Size(10, 8));
}
}  // namespace

TEST(MetaGridTest, PointsFallInTheCellCountedFromTheTopLeft) {
    struct Case {
        mv::Vec2 point;
        GridCell cell;
        bool inside;
    };
    const Case cases[] = {
        {{0, 128}, {0, 0}, true},        // the top-left corner
        {{319.9f, 0.1f}, {9, 7}, true},  // just inside the bottom-right corner
        {{32, 112}, {1, 1}, true},       // a corner shared by four cells: the lower right one
        {{-31, 64}, {0, 4}, true},       // up to a tile left of the map: still column 0
        {{100, 140}, {3, 0}, true},      // up to a tile above the map: still row 0
        {{-33, 64}, {-1, 4}, false},     // further left
        {{320, 64}, {10, 4}, false},     // on the right edge
        {{100, -0.5f}, {3, 8}, false},   // below the map
    };
    const MetaGrid g = grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        const GridCell cell = g.tileCoordForPosition(c.point);
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(g.inside(cell), c.inside);
    }
}

TEST(MetaGridTest, ACellKeepsItsRulesUntilClearedAndItsRectangleIsTheTile) {
    MetaGrid g = grid();
    TileRules coin;
    coin.collectable = true;
    g.setRules(GridCell{3, 2}, coin);
    EXPECT_TRUE(g.rulesAt(GridCell{3, 2}).collectable);
    EXPECT_FALSE(g.rulesAt(GridCell{2, 3}).collectable);  // columns and rows are not swapped
    g.clearCell(GridCell{3, 2});
    EXPECT_FALSE(g.rulesAt(GridCell{3, 2}).collectable);
    EXPECT_EQ(g.cellRect(GridCell{3, 2}), mv::Rect(96, 80, 32, 16));
    EXPECT_EQ(g.levelSize(), mv::Size(320, 128));
    g.setCellRect(GridCell{3, 2}, mv::Rect(1, 2, 3, 4));
    EXPECT_EQ(g.cellRect(GridCell{3, 2}), mv::Rect(1, 2, 3, 4));
    EXPECT_EQ(g.cellRect(GridCell{2, 3}), mv::Rect(64, 64, 32, 16)) << "only the cell kept";
}

TEST(MetaGridTest, TileFlagsAreReadAsTheMapGivesThem) {
    const mv::ValueMap properties{{"Collidable", mv::Value("true")},
                                  {"Water", mv::Value("1")},
                                  {"Fire", mv::Value("false")},
                                  {"Spikes", mv::Value("0")}};
    const TileRules rules = TileRules::fromProperties(properties);
    EXPECT_TRUE(rules.collidable);
    EXPECT_TRUE(rules.water);
    EXPECT_FALSE(rules.fire);
    EXPECT_FALSE(rules.spikes);
    EXPECT_FALSE(rules.collectable);  // absent
    EXPECT_TRUE(rules.isHazard());
    EXPECT_FALSE(TileRules::fromProperties(mv::ValueMap{{"Water", mv::Value("true")}}).isHazard());
}
