/*
 * Checks a map's tile layers in one pass and reports a broken rule once, however many tiles break
 * it. The check method notes a wrong tile size, stops when a layer is missing, then has checkTile
 * tally the faults per rule in an array. That array is indexed by TileRule, so the enum and the
 * texts in kTileRules must keep the same order.
 */
#include "LayerRules.h"

#include <array>
#include <string>

namespace morvanta::tools {

namespace {

std::string describe(TileCoord tile) {
    return "(" + std::to_string(tile.column) + ", " + std::to_string(tile.row) + ")";
}

}  // namespace

void LayerRules::check(const mv::TmxMap& map, const MetaGrid& grid, LevelReport& report) {
    if (map.tileWidth() != kTileSize || map.tileHeight() != kTileSize) {
        report.addFault("the tiles are " + std::to_string(map.tileWidth()) + " x " +
                        std::to_string(map.tileHeight()) + " pixels, not " +
                        std::to_string(kTileSize) + " x " + std::to_string(kTileSize));
    }
    // checkTile uses the layer pointers without a null test, so no tile may be looked at before
    // this passes.
    if (!layersPresent(map)) {
        return;
    }
    std::array<BrokenTiles, kTileRuleCount> broken{};
    for (int row = 0; row < map.height(); ++row) {
        for (int column = 0; column < map.width(); ++column) {
            checkTile(map, grid, TileCoord{column, row}, broken);
        }
    }
    for (std::size_t rule = 0; rule < broken.size(); ++rule) {
        if (broken[rule].count == 0)
            continue;
        std::string fault = std::string(kTileRules[rule]) + " at " + describe(broken[rule].first);
        // Three bad tiles read as the first one's place followed by "(and 2 more tiles)".
        if (broken[rule].count > 1)
            fault += " (and " + std::to_string(broken[rule].count - 1) + " more tiles)";
        report.addFault(fault);
    }
}

// The loader has made sure that every layer is of the map's size.
bool LayerRules::layersPresent(const mv::TmxMap& map) {
    return map.layerNamed("Background") != nullptr && map.layerNamed("Foreground") != nullptr &&
           map.layerNamed("Meta") != nullptr;
}

void LayerRules::checkTile(const mv::TmxMap& map, const MetaGrid& grid, TileCoord tile,
                           std::array<BrokenTiles, kTileRuleCount>& broken) {
    const auto note = [&broken, tile](TileRule rule) {
        BrokenTiles& tiles = broken[static_cast<std::size_t>(rule)];
        // The count is still 0 only at a rule's first hit, so later hits leave the stored tile
        // alone.
        if (tiles.count++ == 0)
            tiles.first = tile;
    };
    if (map.layerNamed("Background")->gidAt(tile.column, tile.row) == 0)
        note(TileRule::EmptyBackground);
    // The coin picture and the coin on the meta layer go together.
    const bool coin = grid.flag(tile, "Collectable") && !grid.flag(tile, "Collidable");
    // Both sides are booleans, so a picture without a coin and a coin without a picture are both
    // faults.
    if ((map.layerNamed("Foreground")->gidAt(tile.column, tile.row) != 0) != coin)
        note(TileRule::CoinDisagrees);
    const bool edge = tile.column == 0 || tile.row == 0 || tile.column == map.width() - 1 ||
                      tile.row == map.height() - 1;
    if (edge && !grid.flag(tile, "Collidable"))
        note(TileRule::OpenEdge);
}

}  // namespace morvanta::tools
