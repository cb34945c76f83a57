#pragma once
// The sprites a level adds around its figures: the water and fire over the
// hazard tiles, the two circles that mark the hero's start, and the burst of
// flame where a zombie burns.

#include "core/base/Geometry.h"
#include "level/MetaGrid.h"

namespace mv {
class Node;
class TileMapLayer;
}  // namespace mv

/// Adds the level's own sprites to its layer.
class LevelSprites {
  public:
    /// A water or fire sprite on every cell of the map whose rules say
    /// water or fire, placed at the meta layer's cell.
    static void addHazards(mv::Node& layer, const MetaGrid& grid, const mv::TileMapLayer& meta);
    /// Two turning circles at `at` that fade out in two seconds.
    static void addStartCircles(mv::Node& layer, const mv::Vec2& at);
    /// A flame that flares up and dies down at `position` in two seconds.
    static void addFlameBurst(mv::Node& layer, const mv::Vec2& position);
};
