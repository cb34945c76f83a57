/*
 * Runs all the checks on one level map and gathers their faults in a LevelReport. checkFile loads
 * the map, passes it to check and then looks for the tileset pictures on disk. The check method
 * goes from the map's structure to its tiles, then to the places of the hero and the zombies, and
 * last to the hazards. Most steps add faults and carry on, so one run tells as much as it can; a
 * step is skipped when something it would dereference is absent.
 */
#include "LevelChecker.h"

#include "LayerRules.h"
#include "LureFinder.h"
#include "level/EnemyRoster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace morvanta::tools {

namespace {

// checkMetaProperties wants all five on each tile the meta layer uses, so a plain wall must still
// say that it is not water.
constexpr std::array<const char*, 5> kMetaProperties{"Collidable", "Collectable", "Water", "Fire",
                                                     "Spikes"};

std::string describe(TileCoord tile) {
    return "(" + std::to_string(tile.column) + ", " + std::to_string(tile.row) + ")";
}

// The game reads object coordinates as integers, cutting the fraction off.
mv::Vec2 objectPoint(const mv::ValueMap& object) {
    return {static_cast<float>(object.get("x").asInt()),
            static_cast<float>(object.get("y").asInt())};
}

// Where the game stands a zombie: the centre of the tile its object names.
mv::Vec2 zombiePoint(const mv::TmxMap& map, const mv::ValueMap& object) {
    const mv::Vec2 corner = objectPoint(object);
    // With 92-pixel tiles an object at x = 184 gives 184 + 46 = 230, the middle of the tile that
    // spans 184 to 276.
    return {corner.x + static_cast<float>(map.tileWidth()) * 0.5f,
            corner.y + static_cast<float>(map.tileHeight()) * 0.5f};
}

// True when a number read from the map is a whole multiple of `step`.
bool onStep(const mv::Value& value, int step) {
    // The value is read with its fraction, unlike in objectPoint: with a step of 92, 276 passes,
    // while 280 leaves 4 and 184.5 leaves 0.5, so both fail.
    const double number = static_cast<double>(value.asFloat());
    return std::fmod(number, static_cast<double>(step)) == 0.0;
}

// Compares the raw text, so the spelling must match exactly: "True", "yes" and an empty value are
// all refused.
bool readsAsBool(const mv::Value& value) {
    const std::string& text = value.asString();
    return text == "true" || text == "false" || text == "1" || text == "0";
}

}  // namespace

// The game's own roster, so the checker and the level always agree.
const std::vector<RosterRow>& LevelChecker::roster() {
    // Built once, at the first call, and kept until the program ends, so callers may hold on to
    // the reference. RosterRow stores a bare pointer to the name, which therefore has to outlive
    // this list.
    static const std::vector<RosterRow> rows = [] {
        std::vector<RosterRow> all;
        for (const EnemyRoster::Row& row : EnemyRoster::rowsForLevel(kLevelCount))
            all.push_back({row.objectName, row.type});
        return all;
    }();
    return rows;
}

int LevelChecker::zombieCount(int level) {
    const int rows = static_cast<int>(roster().size());
    // Level 1 gives 6, level 5 gives 14 and level 14 gives 32, unless the roster is shorter. The
    // upper bound keeps the callers' loops within roster(). std::clamp needs its bounds in order,
    // so the roster must have at least 6 rows.
    return std::clamp(2 * level + 4, 6, rows);
}

std::string LevelChecker::mapFileName(int level) {
    return "TileMap_" + std::to_string(level) + ".tmx";
}

LevelReport LevelChecker::checkFile(const std::string& assets, int level) const {
    const std::string name = mapFileName(level);
    std::string error;
    const auto map = mv::TmxMap::loadFile(assets + "/TileGameResources/" + name, &error);
    // A map that does not load still yields a report, with the loader's message as its single
    // fault and the sizes and counts left at zero.
    if (!map) {
        LevelReport report(name);
        report.addFault("does not load: " + error);
        return report;
    }
    LevelReport report = check(*map, level, name);
    // Done here and not in check, because check knows no assets folder. Picture paths are taken
    // relative to TileGameResources.
    for (const mv::TmxTileset& tileset : map->tilesets()) {
        const std::string picture = assets + "/TileGameResources/" + tileset.imagePath;
        if (!std::filesystem::is_regular_file(picture))
            report.addFault("the picture \"" + tileset.imagePath + "\" of tileset \"" +
                            tileset.name + "\" is missing");
    }
    return report;
}

LevelReport LevelChecker::check(const mv::TmxMap& map, int level, const std::string& name) const {
    LevelReport report(name);
    report.width = map.width();
    report.height = map.height();
    // These two need neither the meta layer nor the objects, so they come before the early return
    // and their faults are told even for an incomplete map.
    checkStructure(map, report);
    checkSize(map, report);
    const mv::TmxLayer* meta = map.layerNamed("Meta");
    const mv::TmxObjectGroup* group = map.objectGroupNamed("Objects");
    // checkStructure has already recorded which of the two is missing, so no further fault is
    // added.
    if (meta == nullptr || group == nullptr) {
        return report;
    }
    const MetaGrid grid(map, *meta);
    LayerRules::check(map, grid, report);
    checkMetaProperties(map, *meta, report);
    // Has to run before checkKillers, which reads the water, fire and spikes flags that are set
    // here.
    countTiles(grid, report);
    checkPlaces(map, grid, *group, level, report);
    checkKillers(level, report);
    return report;
}

void LevelChecker::checkStructure(const mv::TmxMap& map, LevelReport& report) const {
    for (const char* layer : {"Background", "Foreground", "Meta"}) {
        if (map.layerNamed(layer) == nullptr) {
            report.addFault(std::string("no layer \"") + layer + "\"");
        }
    }
    if (map.objectGroupNamed("Objects") == nullptr) {
        report.addFault("no object group \"Objects\"");
    }
}

void LevelChecker::checkMetaProperties(const mv::TmxMap& map, const mv::TmxLayer& meta,
                                       LevelReport& report) const {
    // The set drops repeats, so a tile used a hundred times is checked once and its faults come
    // once, in ascending order of GID.
    const std::set<std::uint32_t> used(meta.gids.begin(), meta.gids.end());
    for (const std::uint32_t gid : used) {
        // GID 0 marks an empty cell, which has no tile to carry properties.
        if (gid == 0) {
            continue;
        }
        const mv::ValueMap& properties = map.propertiesForGid(gid);
        for (const char* property : kMetaProperties) {
            const auto it = properties.find(property);
            if (it == properties.end()) {
                report.addFault("meta GID " + std::to_string(gid) + " lacks \"" + property + "\"");
            } else if (!readsAsBool(it->second)) {
                report.addFault("meta GID " + std::to_string(gid) + " \"" + property +
                                "\" is not a bool: \"" + it->second.asString() + "\"");
            }
        }
    }
}

void LevelChecker::countTiles(const MetaGrid& grid, LevelReport& report) const {
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const TileCoord tile{column, row};
            report.coins += grid.flag(tile, "Collectable") ? 1 : 0;
            // A flag that is once true stays true: a single water tile anywhere is enough for the
            // whole map.
            report.water = report.water || grid.flag(tile, "Water");
            report.fire = report.fire || grid.flag(tile, "Fire");
            report.spikes = report.spikes || grid.flag(tile, "Spikes");
        }
    }
}

void LevelChecker::checkPlaces(const mv::TmxMap& map, const MetaGrid& grid,
                               const mv::TmxObjectGroup& group, int level,
                               LevelReport& report) const {
    // checkReach and checkShared dereference the SpawnPoint object and index the grid from its
    // tile, so they may run only after checkSpawn has found it on walkable ground inside the map.
    if (checkSpawn(grid, group, report)) {
        checkReach(grid, group, report);
        checkShared(grid, map, group, level, report);
    }
    // This and the zombie loop below cope with a missing or misplaced SpawnPoint, so they run
    // whatever checkSpawn said.
    checkFreeTiles(grid, map, group, level, report);
    report.zombies = zombieCount(level);
    for (int i = 0; i < report.zombies; ++i) {
        checkZombie(map, grid, group, roster()[static_cast<std::size_t>(i)], report);
    }
}

bool LevelChecker::checkSpawn(const MetaGrid& grid, const mv::TmxObjectGroup& group,
                              LevelReport& report) const {
    const mv::ValueMap* spawn = group.objectNamed("SpawnPoint");
    if (spawn == nullptr) {
        report.addFault("no object \"SpawnPoint\"");
        return false;
    }
    const mv::Vec2 at = objectPoint(*spawn);
    if (!grid.containsPoint(at)) {
        report.addFault("SpawnPoint lies outside the map");
        return false;
    }
    if (!grid.walkable(grid.tileOf(at))) {
        report.addFault("SpawnPoint stands on a wall at " + describe(grid.tileOf(at)));
        return false;
    }
    // The hero's step test probes its centre and four points a third of its box away.
    const float reach = kFigureSize / 3.0f;
    // The reach is 72 / 3 = 24 pixels. In a 92-pixel tile a hero 46 pixels from the left edge
    // probes 22 and 70, both inside; one 20 pixels from it probes 4 pixels into the next column.
    const std::array<mv::Vec2, 4> probes{
        {{at.x - reach, at.y}, {at.x + reach, at.y}, {at.x, at.y - reach}, {at.x, at.y + reach}}};
    for (const mv::Vec2 probe : probes) {
        if (!grid.walkable(grid.tileOf(probe))) {
            report.addFault("SpawnPoint: the hero's box touches a wall at " +
                            describe(grid.tileOf(probe)));
            // Still true after a fault: the start tile itself is walkable, so walking from it
            // makes sense. The first probe that touches a wall is enough.
            return true;
        }
    }
    return true;
}

void LevelChecker::checkZombie(const mv::TmxMap& map, const MetaGrid& grid,
                               const mv::TmxObjectGroup& group, const RosterRow& row,
                               LevelReport& report) const {
    const mv::ValueMap* object = group.objectNamed(row.objectName);
    const std::string name = row.objectName;
    if (object == nullptr) {
        report.addFault("no object \"" + name + "\"");
        return;
    }
    // The size is held against the game's fixed tile size, but the position against the map's own,
    // so that a map with wrong tiles is judged on its own grid.
    if (object->get("width").asFloat() != LayerRules::kTileSize ||
        object->get("height").asFloat() != LayerRules::kTileSize ||
        !onStep(object->get("x"), map.tileWidth()) || !onStep(object->get("y"), map.tileHeight())) {
        report.addFault(name + " is not a rectangle of one tile on a whole tile");
    }
    // A misshapen object does not end the check, since its centre can still be tested against the
    // map.
    const mv::Vec2 at = zombiePoint(map, *object);
    if (!grid.containsPoint(at)) {
        report.addFault(name + " lies outside the map");
    } else if (grid.flag(grid.tileOf(at), "Collidable")) {
        report.addFault(name + " stands on a collidable tile at " + describe(grid.tileOf(at)));
    } else if (const mv::ValueMap* spawn = group.objectNamed("SpawnPoint")) {
        checkNoticeDistance(grid, grid.tileOf(objectPoint(*spawn)), name, grid.tileOf(at), report);
    }
}

void LevelChecker::checkNoticeDistance(const MetaGrid& grid, TileCoord start,
                                       const std::string& name, TileCoord tile,
                                       LevelReport& report) const {
    // A zombie that notices the hero at the start gives the player no time.
    const int apart =
        std::max(std::abs(tile.column - start.column), std::abs(tile.row - start.row));
    // The larger of the two offsets counts, so the zone is a square: from (2, 3) to (5, 4) it is
    // max(3, 1) = 3 tiles. The start is tested too because checkZombie also runs when SpawnPoint
    // lies outside the map.
    if (grid.contains(start) && apart <= LureFinder::kNoticeTiles) {
        report.addFault(name + " at " + describe(tile) + " is within " +
                        std::to_string(LureFinder::kNoticeTiles) + " tiles of the start " +
                        describe(start));
    }
}

void LevelChecker::checkReach(const MetaGrid& grid, const mv::TmxObjectGroup& group,
                              LevelReport& report) const {
    const TileCoord start = grid.tileOf(objectPoint(*group.objectNamed("SpawnPoint")));
    // One flood from the start serves both the coins and the hazards; the result holds one entry
    // per tile, looked up through indexOf.
    const std::vector<bool> reached = grid.reachableFrom(start);
    bool hazardBeside = false;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const TileCoord tile{column, row};
            if (grid.flag(tile, "Collectable") && !reached[grid.indexOf(tile)]) {
                report.addFault("the coin at " + describe(tile) + " cannot be reached");
            }
            if (!reached[grid.indexOf(tile)]) {
                continue;
            }
            // A hazard counts when it shares a side with reached ground; touching at a corner is
            // not enough. At the map's edge a neighbour may have column -1 or a row past the last,
            // so MetaGrid::hazard is also asked about tiles off the map.
            for (const TileCoord next : {TileCoord{column + 1, row}, TileCoord{column - 1, row},
                                         TileCoord{column, row + 1}, TileCoord{column, row - 1}}) {
                hazardBeside = hazardBeside || grid.hazard(next);
            }
        }
    }
    if (!hazardBeside) {
        report.addFault("the hero cannot reach any hazard");
    }
}

void LevelChecker::checkKillers(int level, LevelReport& report) const {
    // Gathers the kinds this level really places, so a kind is reported once, no matter how many
    // zombies share it.
    std::set<int> kinds;
    for (int i = 0; i < zombieCount(level); ++i) {
        kinds.insert(roster()[static_cast<std::size_t>(i)].kind);
    }
    for (const int kind : kinds) {
        // Kind 4 swims and kind 6 withstands fire; spikes kill every kind.
        const bool killable = kind == 4   ? report.fire || report.spikes
                              : kind == 6 ? report.water || report.spikes
                                          : report.water || report.fire || report.spikes;
        // A map with water alone fails for kind 4 but not for kind 6; one with fire alone does the
        // reverse.
        if (!killable) {
            report.addFault("no hazard can kill zombie kind " + std::to_string(kind));
        }
    }
}

void LevelChecker::checkSize(const mv::TmxMap& map, LevelReport& report) const {
    // Either side alone can fail the map: 30 x 11 is refused for its height, though its width is
    // enough.
    if (map.width() < kMinWidth || map.height() < kMinHeight) {
        report.addFault("the map is " + std::to_string(map.width()) + " x " +
                        std::to_string(map.height()) + " tiles, smaller than " +
                        std::to_string(kMinWidth) + " x " + std::to_string(kMinHeight));
    }
}

void LevelChecker::checkFreeTiles(const MetaGrid& grid, const mv::TmxMap& map,
                                  const mv::TmxObjectGroup& group, int level,
                                  LevelReport& report) const {
    // SpawnPoint goes in first, so a zombie on the hero's tile is the one reported as sharing it.
    std::vector<std::pair<std::string, mv::Vec2>> places;
    if (const mv::ValueMap* spawn = group.objectNamed("SpawnPoint"))
        places.emplace_back("SpawnPoint", objectPoint(*spawn));
    for (int i = 0; i < zombieCount(level); ++i) {
        const char* name = roster()[static_cast<std::size_t>(i)].objectName;
        if (const mv::ValueMap* object = group.objectNamed(name))
            places.emplace_back(name, zombiePoint(map, *object));
    }
    std::map<std::size_t, std::string> taken;
    for (const auto& [name, at] : places) {
        // checkSpawn and checkZombie report places outside the map, and indexOf needs a tile
        // inside it.
        if (!grid.containsPoint(at))
            continue;
        const TileCoord tile = grid.tileOf(at);
        if (grid.flag(tile, "Collectable"))
            report.addFault(name + " stands on a coin at " + describe(tile));
        if (grid.hazard(tile))
            report.addFault(name + " stands on a hazard at " + describe(tile));
        // emplace keeps the entry already there, so with three figures on one tile the second and
        // the third are both reported as sharing with the first.
        const auto [it, fresh] = taken.emplace(grid.indexOf(tile), name);
        if (!fresh)
            report.addFault(name + " shares its tile " + describe(tile) + " with " + it->second);
    }
}

void LevelChecker::checkShared(const MetaGrid& grid, const mv::TmxMap& map,
                               const mv::TmxObjectGroup& group, int level,
                               LevelReport& report) const {
    // No pens: every zombie stands on ground the hero can walk to, so the
    // player has to keep out of its reach instead of watching it from afar.
    const TileCoord start = grid.tileOf(objectPoint(*group.objectNamed("SpawnPoint")));
    const std::vector<bool> reached = grid.reachableFrom(start);
    // LureFinder takes its vector by value, so reached stays filled for the pen test in the loop.
    const LureFinder lures(grid, reached);
    for (int i = 0; i < zombieCount(level); ++i) {
        const RosterRow& row = roster()[static_cast<std::size_t>(i)];
        const mv::ValueMap* object = group.objectNamed(row.objectName);
        // checkZombie has already reported a missing or outlying object, so such a zombie is
        // passed over without a second fault.
        if (object == nullptr || !grid.containsPoint(zombiePoint(map, *object)))
            continue;
        const TileCoord tile = grid.tileOf(zombiePoint(map, *object));
        const std::string name = row.objectName;
        if (!grid.walkable(tile))
            continue;
        // The two tests are independent: a zombie behind walls may get both faults, or just this
        // one if it can be lured from where it is.
        if (!reached[grid.indexOf(tile)])
            report.addFault(name + " at " + describe(tile) + " is penned off the hero's ground");
        if (!lures.canLure(row.kind, tile))
            report.addFault(name + " (kind " + std::to_string(row.kind) + ") at " + describe(tile) +
                            " cannot be lured into a hazard that kills it");
    }
}

}  // namespace morvanta::tools
