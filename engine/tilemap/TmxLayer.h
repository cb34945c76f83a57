#pragma once
// One tile layer of a tile map: its tiles as GIDs plus the flip flags of each.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace mv {

/// Flip flags of a placed tile, as kept next to its GID.
enum TmxFlip : std::uint8_t {
    TmxFlipNone = 0,
    TmxFlipDiagonal = 1,    ///< x and y swapped (with the others: a 90 degree turn)
    TmxFlipVertical = 2,    ///< mirrored top to bottom
    TmxFlipHorizontal = 4,  ///< mirrored left to right
};

/// A grid of tiles; column 0 is the left edge and row 0 the top edge.
struct TmxLayer {
    /// The layer's name as the level designer gave it.
    std::string name;
    /// Size in tiles.
    int width = 0;
    int height = 0;
    /// Whether the layer is drawn.
    bool visible = true;
    /// Opacity from 0 (clear) to 1 (solid).
    float opacity = 1.0f;
    /// The layer's custom properties.
    ValueMap properties;
    /// GID of every tile, row by row from the top; 0 is an empty cell.
    std::vector<std::uint32_t> gids;
    /// `TmxFlip` bits of every tile, indexed like `gids`.
    std::vector<std::uint8_t> flips;

    /// True when (column, row) lies inside the layer.
    bool contains(int column, int row) const;
    /// The GID at (column, row), without flip flags; 0 when empty or outside.
    std::uint32_t gidAt(int column, int row) const;
    /// The `TmxFlip` bits at (column, row); 0 when outside.
    std::uint8_t flipsAt(int column, int row) const;
    /// Places `gid` with `flipBits` at (column, row); false (and no change) when outside.
    bool setGid(int column, int row, std::uint32_t gid, std::uint8_t flipBits = TmxFlipNone);
    /// Empties the cell at (column, row); false when outside.
    bool removeTile(int column, int row);

  private:
    std::size_t indexOf(int column, int row) const;
};

}  // namespace mv
