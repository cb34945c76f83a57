#pragma once
// Whether a zombie can be lured to its death: somewhere it can wander to, a
// tile the hero can reach lies within the distance at which zombies notice
// the hero, and the straight run from the zombie toward the hero meets a
// hazard that kills its kind before any wall.

#include <vector>

#include "MetaGrid.h"

namespace morvanta::tools {

/// Looks for a lure for each zombie of one map.
class LureFinder {
  public:
    /// How near, in tiles on either axis, a zombie notices the hero.
    static constexpr int kNoticeTiles = 5;

    /// `heroReach` holds the tiles the hero reaches, by row-major index.
    LureFinder(const MetaGrid& grid, std::vector<bool> heroReach);

    /// True when the tile kills a zombie of `kind`: spikes kill every kind,
    /// water all but the swimmers (4), fire all but the fireproof (6).
    bool kills(int kind, TileCoord tile) const;
    /// True when a zombie of `kind` standing at `zombie` can be lured to its death.
    bool canLure(int kind, TileCoord zombie) const;

  private:
    bool wanders(int kind, TileCoord tile) const;
    bool luredFrom(int kind, TileCoord from) const;
    bool runMeetsKiller(int kind, TileCoord from, TileCoord to) const;

    const MetaGrid& _grid;
    std::vector<bool> _heroReach;
};

}  // namespace morvanta::tools
