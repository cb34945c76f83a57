#pragma once
// Checks a level map against what the game needs of it, reading it with the
// engine's own TMX loader so that it sees exactly what the game loads.

#include <string>
#include <vector>

#include "LevelReport.h"
#include "MetaGrid.h"
#include "tilemap/TmxMap.h"

namespace morvanta::tools {

/// One row of the zombie roster: the map object and the zombie kind placed there.
struct RosterRow {
    const char* objectName;
    int kind;
};

/// Checks level maps: size, tile size, layers (of the map's size, a background
/// everywhere, coins drawn where the meta layer has them, walls all round),
/// tile properties, tileset pictures, start and zombie places (each on a free
/// tile of its own, zombies one-tile rectangles on whole tiles, out of notice
/// of the start, on the hero's ground), reachable coins and hazards, a hazard
/// that can kill every zombie kind and a lure into one for every zombie.
class LevelChecker {
  public:
    /// Size of a figure's box in pixels (the size of "zombie1.png").
    static constexpr float kFigureSize = 72.0f;
    /// Number of levels the game ships.
    static constexpr int kLevelCount = 14;
    /// The smallest map in tiles: at 92-pixel tiles it fills a 2340 x 1080 phone.
    static constexpr int kMinWidth = 26;
    static constexpr int kMinHeight = 12;

    /// The whole roster in placement order.
    static const std::vector<RosterRow>& roster();
    /// The number of zombies level `level` places (2 L + 4, at most the roster).
    static int zombieCount(int level);
    /// The map file name of a level, "TileMap_<level>.tmx".
    static std::string mapFileName(int level);

    /// Loads and checks the map of `level` under the assets folder `assets`.
    LevelReport checkFile(const std::string& assets, int level) const;
    /// Checks an already loaded map as the map of `level`; `name` labels the report.
    LevelReport check(const mv::TmxMap& map, int level, const std::string& name) const;

  private:
    void checkStructure(const mv::TmxMap& map, LevelReport& report) const;
    void checkMetaProperties(const mv::TmxMap& map, const mv::TmxLayer& meta,
                             LevelReport& report) const;
    void checkPlaces(const mv::TmxMap& map, const MetaGrid& grid, const mv::TmxObjectGroup& group,
                     int level, LevelReport& report) const;
    bool checkSpawn(const MetaGrid& grid, const mv::TmxObjectGroup& group,
                    LevelReport& report) const;
    void checkZombie(const mv::TmxMap& map, const MetaGrid& grid, const mv::TmxObjectGroup& group,
                     const RosterRow& row, LevelReport& report) const;
    void checkNoticeDistance(const MetaGrid& grid, TileCoord start, const std::string& name,
                             TileCoord tile, LevelReport& report) const;
    void checkReach(const MetaGrid& grid, const mv::TmxObjectGroup& group,
                    LevelReport& report) const;
    void checkFreeTiles(const MetaGrid& grid, const mv::TmxMap& map,
                        const mv::TmxObjectGroup& group, int level, LevelReport& report) const;
    void checkShared(const MetaGrid& grid, const mv::TmxMap& map, const mv::TmxObjectGroup& group,
                     int level, LevelReport& report) const;
    void checkSize(const mv::TmxMap& map, LevelReport& report) const;
    void countTiles(const MetaGrid& grid, LevelReport& report) const;
    void checkKillers(int level, LevelReport& report) const;
};

}  // namespace morvanta::tools
