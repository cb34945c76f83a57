#pragma once
// The level's hidden "Meta" layer read the way the game reads it: tiles of points,
// walls, hazards, coins, and where the hero can walk.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Geometry.h"
#include "tilemap/TmxMap.h"

namespace morvanta::tools {

/// A tile coordinate: column from the left, row from the top.
struct TileCoord {
    int column = 0;
    int row = 0;
};

/// Tile questions about one map's meta layer.
class MetaGrid {
  public:
    /// Reads `meta` of `map`; both must outlive the grid.
    MetaGrid(const mv::TmxMap& map, const mv::TmxLayer& meta);

    /// Map size in tiles.
    int width() const { return _map.width(); }
    int height() const { return _map.height(); }
    /// The tile of a level point, truncated as the game does.
    TileCoord tileOf(mv::Vec2 point) const;
    /// True when the tile lies on the map.
    bool contains(TileCoord tile) const;
    /// True when the point lies on the map's area and its tile is on the map.
    bool containsPoint(mv::Vec2 point) const;
    /// The meta GID at a tile; 0 when empty or outside.
    std::uint32_t gidAt(TileCoord tile) const;
    /// True when a boolean property of the tile's meta GID reads true.
    bool flag(TileCoord tile, const char* property) const;
    /// True when the hero may stand on the tile: on the map and not collidable.
    bool walkable(TileCoord tile) const;
    /// True when the tile is water, fire or spikes.
    bool hazard(TileCoord tile) const;
    /// Tiles the hero reaches from `start` by steps to the four neighbours, by
    /// row-major index; all false when `start` is not walkable.
    std::vector<bool> reachableFrom(TileCoord start) const;
    /// Tiles reached from `start` by steps to the four neighbours through
    /// tiles on the map that `passable` lets through; all false when `start`
    /// is not one of them.
    std::vector<bool> reachableFrom(TileCoord start,
                                    const std::function<bool(TileCoord)>& passable) const;
    /// The row-major index of a tile on the map.
    std::size_t indexOf(TileCoord tile) const;

  private:
    const mv::TmxMap& _map;
    const mv::TmxLayer& _meta;
};

}  // namespace morvanta::tools
