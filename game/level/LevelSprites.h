#pragma once
// The sprites a level adds around its figures: the water and fire over the
// hazard tiles, the two circles that mark the hero's start, and the burst of
// flame where a zombie burns.

#include "core/Geometry.h"

namespace mv {
class Node;
class TileMap;
class TileMapLayer;
}  // namespace mv

/// Adds the level's own sprites to its layer.
class LevelSprites {
  public:
    /// A water or fire sprite on every meta tile that says "Water" or "Fire".
    static void addHazards(mv::Node& layer, const mv::TileMap& map, const mv::TileMapLayer& meta);
    /// Two turning circles at `at` that fade out in two seconds.
    static void addStartCircles(mv::Node& layer, const mv::Vec2& at);
    /// A flame that flares up and dies down at `position` in two seconds.
    static void addFlameBurst(mv::Node& layer, const mv::Vec2& position);
};
