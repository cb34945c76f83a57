#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/nodes/Node.h"

namespace mv {

class TileMapLayer;
class TileMapObjectGroup;
class TmxMap;

/// A TMX map as a node: one child per tile layer, in file order, placed at
/// the map's origin; the content size is the map's size in pixels.
class TileMap : public Node {
  public:
    /// Loads a map file (name resolved through the search paths). A missing or
    /// broken map gives null and one log line naming the file and the fault.
    static TileMap* create(const std::string& file);
    ~TileMap() override;
    /// The tile layer with this name, or null.
    TileMapLayer* getLayer(const std::string& name) const;
    /// The object group with this name, or null.
    TileMapObjectGroup* getObjectGroup(const std::string& name) const;
    /// Width and height in tiles.
    Size getMapSize() const;
    /// Tile size in pixels.
    Size getTileSize() const;
    /// The properties of a tile GID; an empty map when it has none.
    const ValueMap& getPropertiesForGID(uint32_t gid) const;
    /// The fault of the last map that could not be loaded.
    static const std::string& lastError();
    /// The full path the map was read from (through the search paths); log
    /// lines about the map name it by this path.
    const std::string& getFilePath() const { return _path; }

  private:
    TileMap() = default;
    bool initWithFile(const std::string& file);
    std::shared_ptr<TmxMap> _map;
    std::string _path;
    std::vector<TileMapLayer*> _layers;
    std::vector<std::unique_ptr<TileMapObjectGroup>> _groups;
};

}  // namespace mv
