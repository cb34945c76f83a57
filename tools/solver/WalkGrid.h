#pragma once
// The level's tiles as the solver plans on them: which tiles the hero may
// stand on, which hold a hazard, shortest walks between tiles and straight
// stretches the hero can walk without touching anything that blocks it.

#include <vector>

#include "core/base/Geometry.h"

namespace mv {
class TileMap;
class TileMapLayer;
}  // namespace mv

/// A tile coordinate: column from the left, row from the top.
struct TileCell {
    int column = 0;
    int row = 0;
    bool operator==(const TileCell& o) const { return column == o.column && row == o.row; }
};

/// The walkable and hazardous tiles of a level map.
class WalkGrid {
  public:
    /// What a tile is, for the solver.
    enum class Kind { Open, Wall, Water, Fire, Spikes };

    /// Reads the meta layer of a running level's map.
    WalkGrid(const mv::TileMap& map, const mv::TileMapLayer& meta);

    int columns() const { return _columns; }
    int rows() const { return _rows; }
    Kind kind(const TileCell& cell) const;
    /// True for a tile inside the map that the hero may enter.
    bool open(const TileCell& cell) const;
    /// True for water, fire or spikes.
    bool hazard(const TileCell& cell) const;

    /// The tile under a level point.
    TileCell cellOf(const mv::Vec2& point) const;
    /// The level point at a tile's centre.
    mv::Vec2 centreOf(const TileCell& cell) const;

    /// Steps (four-way) from one open tile to another, -1 when there is no way.
    int distance(const TileCell& from, const TileCell& to) const;
    /// Level points to walk through, in order, from `from` to the centre of `to`;
    /// empty when there is no way. Each stretch is straight and clear.
    std::vector<mv::Vec2> route(const mv::Vec2& from, const TileCell& to) const;

  private:
    std::vector<int> distancesFrom(const TileCell& start) const;
    bool clearLine(const mv::Vec2& a, const mv::Vec2& b) const;
    bool clearPoint(const mv::Vec2& p) const;
    int index(const TileCell& c) const { return c.row * _columns + c.column; }

    int _columns = 0;
    int _rows = 0;
    float _tile = 1;
    std::vector<Kind> _kinds;
};
