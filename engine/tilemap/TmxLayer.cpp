/*
 * Reads and writes single cells of a tile grid kept in two parallel vectors, one for GIDs and one
 * for flip bits. Reads outside the grid or beyond the storage give zero, and writes first size
 * both vectors to the full grid.
 */
#include "tilemap/TmxLayer.h"

namespace mv {

bool TmxLayer::contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < width && row < height;
}

std::size_t TmxLayer::indexOf(int column, int row) const {
    // Widening before the multiplication avoids int overflow. Callers check the bounds first,
    // since a column past the edge would land in the next row.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(column);
}

std::uint32_t TmxLayer::gidAt(int column, int row) const {
    if (!contains(column, row) || indexOf(column, row) >= gids.size()) {
        return 0;
    }
    return gids[indexOf(column, row)];
}

std::uint8_t TmxLayer::flipsAt(int column, int row) const {
    if (!contains(column, row) || indexOf(column, row) >= flips.size()) {
        return TmxFlipNone;
    }
    return flips[indexOf(column, row)];
}

bool TmxLayer::setGid(int column, int row, std::uint32_t gid, std::uint8_t flipBits) {
    if (!contains(column, row)) {
        return false;
    }
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A hand-built layer may come without storage; give it some on first write.
    gids.resize(cells, 0);
    flips.resize(cells, TmxFlipNone);
    gids[indexOf(column, row)] = gid;
    flips[indexOf(column, row)] = flipBits;
    return true;
}

bool TmxLayer::removeTile(int column, int row) {
    // The default flip bits clear the cell's old flips as well.
    return setGid(column, row, 0);
}

}  // namespace mv
