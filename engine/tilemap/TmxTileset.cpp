/*
 * Translates a GID into a place in the picture or a set of properties. Both lookups ask
 * containsGid first, so subtracting firstGid cannot wrap around.
 */
#include "tilemap/TmxTileset.h"

namespace mv {

bool TmxTileset::containsGid(std::uint32_t gid) const {
    return gid >= firstGid && gid - firstGid < static_cast<std::uint32_t>(tileCount);
}

Rect TmxTileset::sourceRect(std::uint32_t gid) const {
    if (!containsGid(gid) || columns <= 0) {
        return {};
    }
    const auto id = static_cast<int>(gid - firstGid);
    // Tiles are numbered row by row: with 4 columns, id 6 is column 2, row 1.
    const int column = id % columns;
    const int row = id / columns;
    return Rect(static_cast<float>(margin + column * (tileWidth + spacing)),
                static_cast<float>(margin + row * (tileHeight + spacing)),
                static_cast<float>(tileWidth), static_cast<float>(tileHeight));
}

const ValueMap& TmxTileset::propertiesOf(std::uint32_t gid) const {
    // Static, so the returned reference stays valid after the call.
    static const ValueMap none;
    if (!containsGid(gid)) {
        return none;
    }
    const auto it = tileProperties.find(static_cast<int>(gid - firstGid));
    return it == tileProperties.end() ? none : it->second;
}

}  // namespace mv
