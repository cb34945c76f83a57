#pragma once
// Writes a large generated level map for scaling runs: open ground crossed by
// walls with gaps, the hero in the middle and N zombie objects spread over
// the free tiles (the 32 roster names first, then numbered extras).

#include <filesystem>
#include <vector>

#include "core/base/Geometry.h"

namespace mv::bench {

/// Generator of stress maps.
class StressMapWriter {
  public:
    /// Map width and height in tiles.
    static constexpr int kSide = 96;
    /// Tile side in pixels (that of the shipped tile sets).
    static constexpr int kTile = 92;

    /// Writes folder/TileGameResources/TileMap_14.tmx (with copies of the tile
    /// images) holding `zombies` zombie objects; false when it cannot write.
    static bool write(const std::filesystem::path& folder, int zombies);
    /// Level points of the zombies beyond the roster's 32, in object order.
    static std::vector<Vec2> extraZombiePoints(int zombies);
    /// The same number of points, from the same shuffled free tiles, but only
    /// those outside the rectangle `centre` ± `halfExtent` (fewer when the map
    /// has not enough of them).
    static std::vector<Vec2> extraZombiePointsOutside(int zombies, Vec2 centre, Vec2 halfExtent);

  private:
    static bool isWall(int column, int row);
    static Vec2 tileCentre(std::pair<int, int> tile);
    /// Free tiles for zombies, in a fixed shuffled order.
    static std::vector<std::pair<int, int>> zombieTiles();
};

}  // namespace mv::bench
