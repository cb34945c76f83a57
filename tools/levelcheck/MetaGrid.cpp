/*
 * Answers tile questions by turning a level point or a column and row into a lookup on the meta
 * layer. Flags are read through the GID of a tile, and walkable and hazard are built on those
 * flags, so a tile without a GID carries none of them. The flood fill uses the same bounds check
 * and the row-major index, and its result is read back with indexOf.
 */
#include "MetaGrid.h"

#include <array>
#include <deque>

namespace morvanta::tools {

MetaGrid::MetaGrid(const mv::TmxMap& map, const mv::TmxLayer& meta) : _map(map), _meta(meta) {}

TileCoord MetaGrid::tileOf(mv::Vec2 point) const {
    const float tw = static_cast<float>(_map.tileWidth());
    const float th = static_cast<float>(_map.tileHeight());
    const float mapHeight = static_cast<float>(_map.height()) * th;
    // Level points count y upward while rows count downward, so y is measured from the top. On a
    // map 320 high with tiles of 32, y 300 gives 20 / 32, row 0, but y 0 gives row 10, one past
    // the last row.
    return {static_cast<int>(point.x / tw), static_cast<int>((mapHeight - point.y) / th)};
}

bool MetaGrid::contains(TileCoord tile) const {
    return tile.column >= 0 && tile.row >= 0 && tile.column < width() && tile.row < height();
}

bool MetaGrid::containsPoint(mv::Vec2 point) const {
    const float mapWidth = static_cast<float>(width() * _map.tileWidth());
    const float mapHeight = static_cast<float>(height() * _map.tileHeight());
    // Truncation puts points just outside the left or top edge in column or row 0.
    const bool onArea = point.x >= 0 && point.x < mapWidth && point.y > 0 && point.y <= mapHeight;
    return onArea && contains(tileOf(point));
}

std::uint32_t MetaGrid::gidAt(TileCoord tile) const {
    return contains(tile) ? _meta.gidAt(tile.column, tile.row) : 0;
}

bool MetaGrid::flag(TileCoord tile, const char* property) const {
    const std::uint32_t gid = gidAt(tile);
    return gid != 0 && _map.propertiesForGid(gid).get(property).asBool();
}

bool MetaGrid::walkable(TileCoord tile) const {
    // The bounds check is needed because flag is false outside the map, which alone would make
    // everything beyond the edge walkable.
    return contains(tile) && !flag(tile, "Collidable");
}

bool MetaGrid::hazard(TileCoord tile) const {
    return flag(tile, "Water") || flag(tile, "Fire") || flag(tile, "Spikes");
}

std::size_t MetaGrid::indexOf(TileCoord tile) const {
    return static_cast<std::size_t>(tile.row) * static_cast<std::size_t>(width()) +
           static_cast<std::size_t>(tile.column);
}

std::vector<bool> MetaGrid::reachableFrom(TileCoord start) const {
    return reachableFrom(start, [this](TileCoord tile) { return walkable(tile); });
}

std::vector<bool> MetaGrid::reachableFrom(TileCoord start,
                                          const std::function<bool(TileCoord)>& passable) const {
    std::vector<bool> seen(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    if (!contains(start) || !passable(start)) {
        return seen;
    }
    constexpr std::array<TileCoord, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    std::deque<TileCoord> open{start};
    seen[indexOf(start)] = true;
    while (!open.empty()) {
        const TileCoord at = open.front();
        open.pop_front();
        for (const TileCoord step : kSteps) {
            const TileCoord next{at.column + step.column, at.row + step.row};
            // The bounds check comes before indexOf: on a map 10 wide, column -1 of row 1 would
            // otherwise become index 9, the end of row 0.
            if (contains(next) && passable(next) && !seen[indexOf(next)]) {
                // Marking on entry to the queue, not on leaving it, keeps a tile with several open
                // neighbours from being queued twice.
                seen[indexOf(next)] = true;
                open.push_back(next);
            }
        }
    }
    return seen;
}

}  // namespace morvanta::tools
