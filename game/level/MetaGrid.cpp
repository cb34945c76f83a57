/*
 * Stores the rules of the meta layer's cells row by row in one vector and converts between level
 * points, whose y grows upward, and cells, whose rows count from the top. Storage and `inside` go
 * by the meta layer's size, the conversions by the map's size, so a converted cell may have no
 * rules. Callers therefore ask `inside` before they read or set a cell.
 */
#include "level/MetaGrid.h"

#include <cassert>

MetaGrid::MetaGrid(const mv::Size& mapTiles, const mv::Size& tileSize, const mv::Size& metaTiles)
    : _mapTiles(mapTiles),
      _tileSize(tileSize),
      _metaTiles(metaTiles),
      _columns(static_cast<int>(metaTiles.width)),
      _rows(static_cast<int>(metaTiles.height)) {
    // A negative count would turn into a huge size in the cast below; as zero it gives an empty
    // grid in which `inside` is false for every cell.
    _columns = _columns > 0 ? _columns : 0;
    _rows = _rows > 0 ? _rows : 0;
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
}

// Row-major index: with 10 columns, column 3 of row 2 is slot 23. The assert is compiled out under
// NDEBUG, so staying inside is the caller's duty.
size_t MetaGrid::slot(const GridCell& cell) const {
    assert(inside(cell) && "a cell outside the meta layer has no rules");
    const auto column = static_cast<size_t>(cell.column);
    const auto row = static_cast<size_t>(cell.row);
    return row * static_cast<size_t>(_columns) + column;
}

void MetaGrid::setRules(const GridCell& cell, const TileRules& rules) {
    _cells[slot(cell)] = rules;
}

const TileRules& MetaGrid::rulesAt(const GridCell& cell) const {
    return _cells[slot(cell)];
}

bool MetaGrid::inside(const GridCell& cell) const {
    return cell.column >= 0 && cell.row >= 0 && cell.column < _columns && cell.row < _rows;
}

// Measures y down from the map's top edge. On a map 10 tiles high with 32-point tiles, (70, 300)
// gives column 2, row 0, while y = 0 gives row 10, one past the last.
GridCell MetaGrid::tileCoordForPosition(const mv::Vec2& position) const {
    const float height = _mapTiles.height * _tileSize.height;
    const int column = static_cast<int>(position.x / _tileSize.width);
    const int row = static_cast<int>((height - position.y) / _tileSize.height);
    return GridCell{column, row};
}

mv::Vec2 MetaGrid::cellCorner(const GridCell& cell) const {
    const float height = _mapTiles.height * _tileSize.height;
    const auto column = static_cast<float>(cell.column);
    const auto row = static_cast<float>(cell.row);
    // The lower edge of a row is the upper edge of the next, hence row + 1: in a 320-point map
    // with 32-point tiles, row 0 has its corner at y = 288.
    return mv::Vec2(column * _tileSize.width, height - (row + 1) * _tileSize.height);
}

mv::Rect MetaGrid::cellRect(const GridCell& cell) const {
    // `slot` accepts only cells inside, so a cell outside skips the lookup and still gets its
    // computed rectangle.
    if (inside(cell)) {
        const auto kept = _tileRects.find(slot(cell));
        if (kept != _tileRects.end())
            return kept->second;
    }
    const mv::Vec2 corner = cellCorner(cell);
    return mv::Rect(corner.x, corner.y, _tileSize.width, _tileSize.height);
}

mv::Size MetaGrid::levelSize() const {
    return mv::Size(_mapTiles.width * _tileSize.width, _mapTiles.height * _tileSize.height);
}
