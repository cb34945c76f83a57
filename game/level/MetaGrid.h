#pragma once
// The level's ground as plain data: the rules of every cell of the hidden
// meta layer, the size of the map and its tiles, and the conversion between
// level points and cells (column from the left, row from the top).

#include <unordered_map>
#include <vector>

#include "core/base/Geometry.h"
#include "level/GridCell.h"
#include "level/TileRules.h"

/// The meta layer's cells and the map's measures.
class MetaGrid {
  public:
    /// A map of `mapTiles` tiles of `tileSize` points whose meta layer is
    /// `metaTiles` large; every cell starts without a tile.
    MetaGrid(const mv::Size& mapTiles, const mv::Size& tileSize, const mv::Size& metaTiles);

    /// Sets the rules of a cell inside the meta layer.
    void setRules(const GridCell& cell, const TileRules& rules);
    /// Takes the tile off a cell (a coin picked up); the cell keeps no rule.
    void clearCell(const GridCell& cell) { setRules(cell, TileRules{}); }
    /// The rules of a cell inside the meta layer.
    const TileRules& rulesAt(const GridCell& cell) const;
    /// True when a cell lies inside the meta layer.
    bool inside(const GridCell& cell) const;
    /// The cell of a level point (it may lie outside the layer).
    GridCell tileCoordForPosition(const mv::Vec2& position) const;

    /// Keeps the rectangle that a cell's tile sprite covers (a hazard's tile
    /// may be drawn larger or smaller than its cell).
    void setCellRect(const GridCell& cell, const mv::Rect& rect) { _tileRects[slot(cell)] = rect; }
    /// The rectangle a cell's tile covers: the one kept for it, else the cell itself.
    mv::Rect cellRect(const GridCell& cell) const;
    /// The lower-left corner of a cell in level points.
    mv::Vec2 cellCorner(const GridCell& cell) const;

    const mv::Size& tileSize() const { return _tileSize; }
    const mv::Size& mapTiles() const { return _mapTiles; }
    const mv::Size& metaTiles() const { return _metaTiles; }
    /// The map's width and height in level points.
    mv::Size levelSize() const;

  private:
    size_t slot(const GridCell& cell) const;

    mv::Size _mapTiles;
    mv::Size _tileSize;
    mv::Size _metaTiles;
    int _columns = 0;
    int _rows = 0;
    std::vector<TileRules> _cells;
    /// The tile rectangles kept, by slot; only the hazard cells have one.
    std::unordered_map<size_t, mv::Rect> _tileRects;
};
