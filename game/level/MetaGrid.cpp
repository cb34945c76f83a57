#include "level/MetaGrid.h"

#include <cassert>

MetaGrid::MetaGrid(const mv::Size& mapTiles, const mv::Size& tileSize, const mv::Size& metaTiles)
    : _mapTiles(mapTiles),
      _tileSize(tileSize),
      _metaTiles(metaTiles),
      _columns(static_cast<int>(metaTiles.width)),
      _rows(static_cast<int>(metaTiles.height)) {
    _columns = _columns > 0 ? _columns : 0;
    _rows = _rows > 0 ? _rows : 0;
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
}

size_t MetaGrid::slot(const mv::Vec2& cell) const {
    assert(inside(cell) && "a cell outside the meta layer has no rules");
    const auto column = static_cast<size_t>(cell.x);
    const auto row = static_cast<size_t>(cell.y);
    return row * static_cast<size_t>(_columns) + column;
}

void MetaGrid::setRules(const mv::Vec2& cell, const TileRules& rules) {
    _cells[slot(cell)] = rules;
}

const TileRules& MetaGrid::rulesAt(const mv::Vec2& cell) const {
    return _cells[slot(cell)];
}

bool MetaGrid::inside(const mv::Vec2& cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < _metaTiles.width && cell.y < _metaTiles.height;
}

mv::Vec2 MetaGrid::tileCoordForPosition(const mv::Vec2& position) const {
    const float height = _mapTiles.height * _tileSize.height;
    const int column = static_cast<int>(position.x / _tileSize.width);
    const int row = static_cast<int>((height - position.y) / _tileSize.height);
    return mv::Vec2(static_cast<float>(column), static_cast<float>(row));
}

mv::Vec2 MetaGrid::cellCorner(const mv::Vec2& cell) const {
    const float height = _mapTiles.height * _tileSize.height;
    return mv::Vec2(cell.x * _tileSize.width, height - (cell.y + 1) * _tileSize.height);
}

mv::Rect MetaGrid::cellRect(const mv::Vec2& cell) const {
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
