/*
 * Loads a level's tile map, refuses one that cannot be played, and turns its meta layer into the
 * grid the level's rules work on. The load checks the layers first, then the spawn object, then
 * the meta tiles, and stops at the first fault. Building the grid reads the map and meta layer
 * without checking them, so it needs a successful load before it.
 */
#include "level/LevelMap.h"

#include <cstdio>

#include "core/nodes/Sprite.h"
#include "system/Log.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"
#include "tilemap/TileMapObjectGroup.h"

namespace {

bool flag(const mv::ValueMap& properties, const char* name) {
    return properties.get(name).asBool();
}

// What the meta layer asks of the level: hazard sprites, and whether its
// tiles carry properties at all.
struct MetaSurvey {
    long long hazardSprites = 0;
    long long tiles = 0;
    long long tilesWithProperties = 0;
};

// Visits each cell of the map once; a gid of 0 marks an empty cell and counts for nothing. A tile
// with both Water and Fire adds two sprites, so 1000 water tiles and 600 tiles with both come to
// 2200, which is over the limit.
MetaSurvey surveyMeta(const mv::TileMap& map, const mv::TileMapLayer& meta) {
    MetaSurvey survey;
    const mv::Size size = map.getMapSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            const uint32_t gid =
                meta.getTileGIDAt(mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
            if (gid == 0)
                continue;
            const mv::ValueMap& properties = map.getPropertiesForGID(gid);
            ++survey.tiles;
            survey.tilesWithProperties += properties.empty() ? 0 : 1;
            survey.hazardSprites +=
                (flag(properties, "Water") ? 1 : 0) + (flag(properties, "Fire") ? 1 : 0);
        }
    }
    return survey;
}

}  // namespace

// Returns false so that a check can log and fail in one statement. It reads the map's path, so the
// map must already be loaded.
bool LevelMap::refuse(const std::string& fault) const {
    // Named by the path it was found at, which may be a folder given with --assets.
    mv::Log::error(kLogTag, _map->getFilePath() + ": " + fault + "; back to the main menu");
    return false;
}

bool LevelMap::load(int level) {
    char file[64];
    std::snprintf(file, sizeof file, "TileGameResources/TileMap_%i.tmx", level);
    _map = mv::TileMap::create(file);
    if (!_map)
        return false;  // the map loader has logged the file and its fault
    // Has to come before the meta check, which uses the meta layer without testing it for null.
    if (!checkLayers())
        return false;
    mv::TileMapObjectGroup* objects = _map->getObjectGroup("Objects");
    if (!objects)
        return refuse("has no object group \"Objects\"");
    const mv::ValueMap spawn = objects->getObject("SpawnPoint");
    if (spawn.empty())
        return refuse("has no object \"SpawnPoint\" in \"Objects\"");
    if (const std::string fault = checkMeta(); !fault.empty())
        return refuse(fault);
    // Set only after the last check, so a refused map leaves the earlier spawn point in place,
    // while the map and layer pointers have already changed.
    _spawn = mv::Vec2(static_cast<float>(spawn.get("x").asInt()),
                      static_cast<float>(spawn.get("y").asInt()));
    return true;
}

bool LevelMap::checkLayers() {
    _background = _map->getLayer("Background");
    _foreground = _map->getLayer("Foreground");
    _meta = _map->getLayer("Meta");
    if (!_background || !_foreground || !_meta)
        return refuse("needs the tile layers \"Background\", \"Foreground\" and \"Meta\"");
    const mv::Size mapSize = _map->getMapSize();
    const mv::Size tileSize = _map->getTileSize();
    // Later code can count on at least one tile each way and on tiles at least one point wide and
    // high.
    if (mapSize.width < 1 || mapSize.height < 1 || tileSize.width < 1 || tileSize.height < 1)
        return refuse("has no tiles");
    return true;
}

// Empty when the meta layer can be played; else why not. Warns of a layer
// whose tiles carry no properties at all (most likely a lost tileset).
std::string LevelMap::checkMeta() const {
    // Exactly kMaxHazardSprites still passes. Tiles without any properties only bring a warning,
    // since such a map can be loaded all the same, and a meta layer with no tiles at all brings
    // none.
    const MetaSurvey survey = surveyMeta(*_map, *_meta);
    if (survey.hazardSprites > kMaxHazardSprites)
        return "has more than " + std::to_string(kMaxHazardSprites) +
               " water and fire tiles, the most a level may have";
    if (survey.tiles > 0 && survey.tilesWithProperties == 0)
        mv::Log::warn(kLogTag, _map->getFilePath() +
                                   ": no tile of layer \"Meta\" carries a property (Collidable, "
                                   "Collectable, Water, Fire or Spikes): nothing blocks, holds a "
                                   "coin or kills");
    return "";
}

// Returns a grid of its own by value: LevelModel clears cells in its grid as coins are taken,
// which leaves the map's layer untouched.
MetaGrid LevelMap::grid() const {
    MetaGrid grid(_map->getMapSize(), _map->getTileSize(), _meta->getLayerSize());
    const mv::Size size = _meta->getLayerSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            const mv::Vec2 cell(static_cast<float>(x), static_cast<float>(y));
            const uint32_t gid = _meta->getTileGIDAt(cell);
            if (gid == 0)
                continue;
            const TileRules rules = TileRules::fromProperties(_map->getPropertiesForGID(gid));
            grid.setRules(GridCell{x, y}, rules);
            // Only hazard cells need a rectangle: LevelModel reads it after its own hazard test,
            // to see whether a zombie stands inside the tile and to find the middle where it dies.
            if (rules.isHazard())
                grid.setCellRect(GridCell{x, y}, tileRect(cell));
        }
    }
    return grid;
}

mv::Rect LevelMap::tileRect(const mv::Vec2& cell) const {
    if (mv::Sprite* sprite = _meta->getTileAt(cell))
        return sprite->getBoundingBox();
    // A tile set without a picture has no tile sprite; its cell is the same rectangle.
    const mv::Vec2 corner = _meta->getPositionAt(cell);
    // The cell's position serves as the rectangle's origin: at (64, 96) with tiles of 32 by 32 it
    // spans 64 to 96 across and 96 to 128 up.
    const mv::Size size = _map->getTileSize();
    return mv::Rect(corner.x, corner.y, size.width, size.height);
}
