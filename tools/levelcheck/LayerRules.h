#pragma once
// The rules a level map's tile layers keep: the game's tile size, a
// background under every tile, the coins drawn exactly where the meta layer
// has them, and walls all round the edge.

#include <array>
#include <cstddef>

#include "LevelReport.h"
#include "MetaGrid.h"
#include "tilemap/TmxMap.h"

namespace morvanta::tools {

/// Checks the tile layers of one map.
class LayerRules {
  public:
    /// The side of a tile in pixels: the size of every picture of the game.
    static constexpr int kTileSize = 92;

    /// Records every broken rule of `map` in `report`; `grid` reads its meta layer.
    static void check(const mv::TmxMap& map, const MetaGrid& grid, LevelReport& report);

  private:
    /// The rules each tile keeps, in the order their faults are told.
    enum class TileRule { EmptyBackground, CoinDisagrees, OpenEdge };
    static constexpr std::size_t kTileRuleCount = 3;
    static constexpr std::array<const char*, kTileRuleCount> kTileRules{
        "the background is empty", "the foreground and the meta layer disagree about a coin",
        "the map's edge is open"};
    /// The first tile that breaks a rule, and how many do.
    struct BrokenTiles {
        TileCoord first;
        int count = 0;
    };

    static bool layersPresent(const mv::TmxMap& map);
    static void checkTile(const mv::TmxMap& map, const MetaGrid& grid, TileCoord tile,
                          std::array<BrokenTiles, kTileRuleCount>& broken);
};

}  // namespace morvanta::tools
