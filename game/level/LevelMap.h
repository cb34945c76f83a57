#pragma once
// A level's tile map, loaded and checked before anything is started for it:
// its three tile layers, the hero's spawn point, the objects the zombies
// stand at, and the rules of its meta layer as a `MetaGrid`.

#include <string>

#include "core/base/Geometry.h"
#include "level/MetaGrid.h"

namespace mv {
class TileMap;
class TileMapLayer;
}  // namespace mv

/// The loaded map of one level.
class LevelMap {
  public:
    /// Most water and fire sprites a level may make (one per hazard of a meta
    /// tile); a map asking for more is refused before any is made.
    static constexpr int kMaxHazardSprites = 2048;
    /// Tag of the log lines about a level's map.
    static constexpr const char* kLogTag = "LevelMap";

    /// Loads "TileGameResources/TileMap_<level>.tmx" and checks it; false,
    /// after one log line naming the file and the fault, when it cannot be played.
    bool load(int level);
    /// Logs a fault of the loaded map that keeps it from being played; false.
    bool refuse(const std::string& fault) const;
    /// The rules of every cell of the meta layer, and the rectangle of each
    /// hazard cell's tile sprite.
    MetaGrid grid() const;

    mv::TileMap* map() const { return _map; }
    mv::TileMapLayer* background() const { return _background; }
    mv::TileMapLayer* foreground() const { return _foreground; }
    mv::TileMapLayer* meta() const { return _meta; }
    /// Where the hero starts, in level points.
    const mv::Vec2& spawnPoint() const { return _spawn; }

  private:
    bool checkLayers();
    std::string checkMeta() const;
    mv::Rect tileRect(const mv::Vec2& cell) const;

    mv::TileMap* _map = nullptr;
    mv::TileMapLayer* _background = nullptr;
    mv::TileMapLayer* _foreground = nullptr;
    mv::TileMapLayer* _meta = nullptr;
    mv::Vec2 _spawn;
};
