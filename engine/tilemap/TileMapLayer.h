#pragma once
#include <memory>
#include <unordered_map>

#include "core/nodes/Node.h"

namespace mv {

class Sprite;
class TmxMap;
class Texture;

/// One tile layer of a loaded map, drawn as quads for the tiles on screen.
/// Tile coordinates count columns from the left and rows from the top.
class TileMapLayer : public Node {
  public:
    /// A layer node over layer `index` of `map` (shared with the map node).
    static TileMapLayer* create(std::shared_ptr<TmxMap> map, size_t index);
    ~TileMapLayer() override;
    const std::string& getLayerName() const;
    /// Width and height in tiles.
    Size getLayerSize() const;
    /// Tile size in pixels.
    Size getMapTileSize() const;
    /// The GID at a tile (flip flags removed); 0 for an empty tile or one outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate) const;
    /// A sprite standing for the tile (made on first request and drawn
    /// instead of the tile), or null for an empty tile.
    Sprite* getTileAt(const Vec2& tileCoordinate);
    /// Empties a tile (and removes its sprite).
    void removeTileAt(const Vec2& tileCoordinate);
    /// The lower-left corner of a tile in layer space.
    Vec2 getPositionAt(const Vec2& tileCoordinate) const;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    TileMapLayer(std::shared_ptr<TmxMap> map, size_t index);
    bool cell(const Vec2& tileCoordinate, int& column, int& row) const;
    Texture* textureForGid(uint32_t gid);
    /// Queues the quad of one tile (by GID) at its cell.
    void drawTile(RenderQueue& queue, const AffineTransform& nodeToWorld, uint32_t gid, int column,
                  int row, const Color4B& tint);

    std::shared_ptr<TmxMap> _map;
    size_t _index;
    std::unordered_map<int, Sprite*> _sprites;            // cell index → sprite child
    std::unordered_map<std::string, Texture*> _textures;  // tileset image → texture
};

}  // namespace mv
