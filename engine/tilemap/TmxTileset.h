#pragma once
// A tileset of a tile map: one picture cut into equal tiles, plus tile properties.

#include <cstdint>
#include <map>
#include <string>

#include "core/base/Geometry.h"
#include "core/base/Value.h"

namespace mv {

/// The tiles of one picture; GIDs firstGid .. firstGid + tileCount - 1 belong to it.
struct TmxTileset {
    /// GID of the tileset's first tile.
    std::uint32_t firstGid = 1;
    /// The tileset's name.
    std::string name;
    /// Size of one tile in the picture, in pixels.
    int tileWidth = 0;
    int tileHeight = 0;
    /// Pixels between neighbouring tiles and around the whole grid.
    int spacing = 0;
    int margin = 0;
    /// Number of tiles and tiles per row.
    int tileCount = 0;
    int columns = 0;
    /// The external tileset file relative to the map's folder; empty when embedded.
    std::string source;
    /// The picture's path exactly as written in the file that names it.
    std::string imageSource;
    /// The picture's path relative to the map's folder.
    std::string imagePath;
    /// The picture's size in pixels.
    int imageWidth = 0;
    int imageHeight = 0;
    /// Custom properties by local tile id (GID minus firstGid).
    std::map<int, ValueMap> tileProperties;

    /// True when `gid` (without flip flags) is one of this tileset's tiles.
    bool containsGid(std::uint32_t gid) const;
    /// The tile's rectangle in the picture (origin top left, y down); empty when foreign.
    Rect sourceRect(std::uint32_t gid) const;
    /// The tile's custom properties; an empty map when it has none or is foreign.
    const ValueMap& propertiesOf(std::uint32_t gid) const;
};

}  // namespace mv
