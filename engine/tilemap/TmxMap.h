#pragma once
// An orthogonal tile map read from a TMX file: layers, tilesets and object groups.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Geometry.h"
#include "core/base/Value.h"
#include "tilemap/TmxLayer.h"
#include "tilemap/TmxObjectGroup.h"
#include "tilemap/TmxTileset.h"

namespace mv {

class TmxParser;

/// A loaded tile map. Tile coordinates count columns from the left and rows from
/// the top; pixel positions have their origin at the map's lower left corner.
class TmxMap {
  public:
    /// Reads an external tileset given its path relative to the map's folder;
    /// nothing when it cannot be read.
    using TsxResolver = std::function<std::optional<std::string>(const std::string& path)>;

    /// Largest accepted width or height, in tiles.
    static constexpr int kMaxDimension = 65535;
    /// Largest accepted number of tiles in one layer.
    static constexpr std::int64_t kMaxTiles = 4194304;
    /// Largest accepted tile width or height, in pixels.
    static constexpr int kMaxTileSize = 4096;

    /// Loads a map file through `FileUtils`; its tilesets are read next to it.
    /// On failure logs one line, fills `error` (when given) and returns nothing.
    static std::optional<TmxMap> loadFile(const std::string& path, std::string* error = nullptr);
    /// Loads a map from its XML text; `pathForMessages` names it in errors and
    /// gives the folder that image paths are relative to.
    static std::optional<TmxMap> loadFromString(const std::string& xml,
                                                const std::string& pathForMessages,
                                                const TsxResolver& resolve,
                                                std::string* error = nullptr);

    /// Map size in tiles.
    int width() const { return _width; }
    int height() const { return _height; }
    Size mapSize() const;
    /// Tile size in pixels.
    int tileWidth() const { return _tileWidth; }
    int tileHeight() const { return _tileHeight; }
    Size tileSize() const;
    /// The folder of the map file, which image paths are relative to.
    const std::string& folder() const { return _folder; }
    /// The map's custom properties.
    const ValueMap& properties() const { return _properties; }

    /// All tile layers, bottom first.
    const std::vector<TmxLayer>& layers() const { return _layers; }
    std::vector<TmxLayer>& layers() { return _layers; }
    /// The first layer called `name`; null when there is none.
    const TmxLayer* layerNamed(const std::string& name) const;
    TmxLayer* layerNamed(const std::string& name);

    /// All tilesets, by rising firstGid.
    const std::vector<TmxTileset>& tilesets() const { return _tilesets; }
    /// The tileset holding `gid`; null for 0 or a GID no tileset holds.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;
    /// The rectangle of `gid` in its tileset's picture; empty when no tileset holds it.
    Rect sourceRectForGid(std::uint32_t gid) const;
    /// The custom properties of `gid`; an empty map when it has none.
    const ValueMap& propertiesForGid(std::uint32_t gid) const;

    /// All object groups in file order.
    const std::vector<TmxObjectGroup>& objectGroups() const { return _objectGroups; }
    /// The first object group called `name`; null when there is none.
    const TmxObjectGroup* objectGroupNamed(const std::string& name) const;

    /// Lower-left corner of tile (column, row) in map pixels from the map's lower left.
    Vec2 tilePosition(int column, int row) const;

  private:
    friend class TmxParser;

    int _width = 0;
    int _height = 0;
    int _tileWidth = 0;
    int _tileHeight = 0;
    std::string _folder;
    ValueMap _properties;
    std::vector<TmxLayer> _layers;
    std::vector<TmxTileset> _tilesets;
    std::vector<TmxObjectGroup> _objectGroups;
};

}  // namespace mv
