/*
 * Decides whether the hero can draw a zombie into a hazard that kills its kind. canLure finds the
 * tiles the zombie can wander to; from the plain ones luredFrom tries the hero's reachable tiles
 * in the notice square, and runMeetsKiller samples the straight run between the two. The first
 * deadly run settles it.
 */
#include "LureFinder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace morvanta::tools {

namespace {
// Points looked at per tile of a run's longer axis.
constexpr int kSamplesPerTile = 4;
}  // namespace

LureFinder::LureFinder(const MetaGrid& grid, std::vector<bool> heroReach)
    : _grid(grid), _heroReach(std::move(heroReach)) {}

bool LureFinder::kills(int kind, TileCoord tile) const {
    // Spikes come first, so a tile with both spikes and water kills kind 4 too.
    if (_grid.flag(tile, "Spikes"))
        return true;
    if (_grid.flag(tile, "Water"))
        return kind != 4;
    if (_grid.flag(tile, "Fire"))
        return kind != 6;
    return false;
}

bool LureFinder::wanders(int kind, TileCoord tile) const {
    return _grid.walkable(tile) || (kind == 4 && _grid.flag(tile, "Water")) ||
           (kind == 6 && _grid.flag(tile, "Fire"));
}

bool LureFinder::canLure(int kind, TileCoord zombie) const {
    const std::vector<bool> range =
        _grid.reachableFrom(zombie, [this, kind](TileCoord tile) { return wanders(kind, tile); });
    for (int row = 0; row < _grid.height(); ++row) {
        for (int column = 0; column < _grid.width(); ++column) {
            const TileCoord from{column, row};
            // Only from plain ground: a zombie in water or fire is not led by the hero.
            if (range[_grid.indexOf(from)] && _grid.gidAt(from) == 0 && luredFrom(kind, from))
                return true;
        }
    }
    return false;
}

bool LureFinder::luredFrom(int kind, TileCoord from) const {
    for (int dy = -kNoticeTiles; dy <= kNoticeTiles; ++dy) {
        for (int dx = -kNoticeTiles; dx <= kNoticeTiles; ++dx) {
            const TileCoord hero{from.column + dx, from.row + dy};
            if (_grid.contains(hero) && _heroReach[_grid.indexOf(hero)] &&
                runMeetsKiller(kind, from, hero))
                return true;
        }
    }
    return false;
}

bool LureFinder::runMeetsKiller(int kind, TileCoord from, TileCoord to) const {
    const int dx = to.column - from.column;
    const int dy = to.row - from.row;
    // A run of 3 columns and 1 row takes 3 * 4 + 1 = 13 samples, the last on the hero's tile.
    const int steps = std::max(std::abs(dx), std::abs(dy)) * kSamplesPerTile + 1;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Adding 0.5 starts the run at the tile's centre, and the cast then cuts down to the tile.
        const TileCoord at{static_cast<int>(from.column + 0.5 + dx * t),
                           static_cast<int>(from.row + 0.5 + dy * t)};
        if (!_grid.contains(at))
            return false;  // off the map: a wall
        if (_grid.gidAt(at) == 0)
            continue;
        // Comes before the wall test, so a deadly tile that is also collidable still kills. A
        // hazard harmless to this kind stops nothing: kind 4 runs on through water.
        if (kills(kind, at))
            return true;
        if (_grid.flag(at, "Collidable") && !_grid.hazard(at))
            return false;
    }
    return false;
}

}  // namespace morvanta::tools
