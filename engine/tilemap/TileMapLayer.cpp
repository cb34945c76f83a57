/*
 * Draws one layer of a shared map straight from its tile data, as textured quads for the cells
 * near the screen. A tile asked for through getTileAt() becomes a child sprite instead, and draw()
 * then skips its cell. Tile data lives in the map, while the layer keeps its own tables of sprites
 * and textures. Both the quads and the sprites take their texture from textureForGid() and their
 * place from the map's tilePosition().
 */
#include "TileMapLayer.h"

#include <algorithm>
#include <cmath>

#include "core/nodes/Sprite.h"
#include "core/render/RenderQueue.h"
#include "core/render/Texture.h"
#include "core/render/TextureCache.h"
#include "tilemap/TmxMap.h"
#include "tilemap/TmxPath.h"

namespace mv {

TileMapLayer* TileMapLayer::create(std::shared_ptr<TmxMap> map, size_t index) {
    auto* layer = new TileMapLayer(std::move(map), index);
    layer->init();
    layer->autorelease();
    return layer;
}

TileMapLayer::TileMapLayer(std::shared_ptr<TmxMap> map, size_t index)
    : _map(std::move(map)), _index(index) {
    const TmxLayer& data = _map->layers()[_index];
    setVisible(data.visible);
    // Clamped first, since converting a float outside the target's range is undefined; 0.5 gives
    // 127.5, cut to 127.
    setOpacity(static_cast<uint8_t>(std::clamp(data.opacity, 0.0f, 1.0f) * 255.0f));
    setContentSize(Size(static_cast<float>(data.width * _map->tileWidth()),
                        static_cast<float>(data.height * _map->tileHeight())));
}

TileMapLayer::~TileMapLayer() {
    // Gives back the references taken in textureForGid().
    for (auto& [path, texture] : _textures)
        safeRelease(texture);
}

const std::string& TileMapLayer::getLayerName() const {
    return _map->layers()[_index].name;
}

Size TileMapLayer::getLayerSize() const {
    const TmxLayer& data = _map->layers()[_index];
    return Size(static_cast<float>(data.width), static_cast<float>(data.height));
}

Size TileMapLayer::getMapTileSize() const {
    return _map->tileSize();
}

bool TileMapLayer::cell(const Vec2& c, int& column, int& row) const {
    // Fractions are cut toward zero, so 2.9 means column 2. Both outputs are written even when the
    // result is false, and callers use them only when it is true.
    column = static_cast<int>(c.x);
    row = static_cast<int>(c.y);
    return _map->layers()[_index].contains(column, row);
}

uint32_t TileMapLayer::getTileGIDAt(const Vec2& c) const {
    int column, row;
    return cell(c, column, row) ? _map->layers()[_index].gidAt(column, row) : 0;
}

Vec2 TileMapLayer::getPositionAt(const Vec2& c) const {
    return _map->tilePosition(static_cast<int>(c.x), static_cast<int>(c.y));
}

Texture* TileMapLayer::textureForGid(uint32_t gid) {
    const TmxTileset* tileset = _map->tilesetForGid(gid);
    if (!tileset)
        return nullptr;
    // Keyed by image path, so tilesets that share an image share one entry. A remembered null is
    // returned as well, which spares a failed load from being repeated for each tile in each
    // frame.
    auto it = _textures.find(tileset->imagePath);
    if (it != _textures.end())
        return it->second;
    Texture* texture =
        TextureCache::shared().addImage(TmxPath::join(_map->folder(), tileset->imagePath));
    safeRetain(texture);
    _textures[tileset->imagePath] = texture;  // a failure is remembered as null
    return texture;
}

Sprite* TileMapLayer::getTileAt(const Vec2& c) {
    int column, row;
    if (!cell(c, column, row))
        return nullptr;
    const TmxLayer& data = _map->layers()[_index];
    uint32_t gid = data.gidAt(column, row);
    if (gid == 0)
        return nullptr;
    // Cells are numbered row by row: in a layer 10 wide, column 3 of row 2 is 23. removeTileAt()
    // and draw() must compute the same key to find the sprite.
    int key = row * data.width + column;
    auto it = _sprites.find(key);
    if (it != _sprites.end())
        return it->second;
    Texture* texture = textureForGid(gid);
    Rect rect = _map->sourceRectForGid(gid);
    Sprite* sprite = texture ? Sprite::createWithTexture(texture, rect) : nullptr;
    if (!sprite)
        return nullptr;
    // Anchored at the lower-left corner, the point getPositionAt() gives, so the sprite covers the
    // place where the quad was drawn.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(getPositionAt(c));
    addChild(sprite);
    // From here on draw() leaves this cell to the sprite. The table holds a plain pointer, so the
    // sprite should be taken away through removeTileAt(), which clears the entry too.
    _sprites[key] = sprite;
    return sprite;
}

void TileMapLayer::removeTileAt(const Vec2& c) {
    int column, row;
    if (!cell(c, column, row))
        return;
    TmxLayer& data = _map->layers()[_index];
    // Changes the shared map itself, so other holders of it also see the cell empty. This happens
    // whether or not a sprite was made.
    data.removeTile(column, row);
    auto it = _sprites.find(row * data.width + column);
    if (it == _sprites.end())
        return;
    Sprite* sprite = it->second;
    // The entry goes before the child, so the table never refers to a sprite already removed.
    _sprites.erase(it);
    removeChild(sprite, true);
}

namespace {
struct CellRange {
    int firstColumn, lastColumn, firstRow, lastRow;
};

// The cells of a layer of width × height tiles of tw × th pixels that meet the
// screen, with one cell to spare; toLayer maps screen pixels into layer space.
CellRange cellsOnScreen(const AffineTransform& toLayer, Size screen, int width, int height, int tw,
                        int th) {
    // All four corners are needed because under rotation any of them can be the outermost in layer
    // space.
    Vec2 corners[4] = {toLayer.apply({0, 0}), toLayer.apply({screen.width, 0}),
                       toLayer.apply({0, screen.height}),
                       toLayer.apply({screen.width, screen.height})};
    const Extent e = Extent::of(corners, 4);
    const float minX = e.min.x, maxX = e.max.x, minY = e.min.y, maxY = e.max.y;
    CellRange range;
    // With tiles 32 wide and x from 100 to 500, the floors are 3 and 15, giving columns 2 to 16
    // with the spare cell. A layer far off screen ends with first greater than last, so draw()
    // loops over nothing.
    range.firstColumn = std::max(0, static_cast<int>(std::floor(minX / tw)) - 1);
    range.lastColumn = std::min(width - 1, static_cast<int>(std::floor(maxX / tw)) + 1);
    // Rows count from the top; layer y from the bottom.
    range.firstRow = std::max(0, height - 1 - static_cast<int>(std::floor(maxY / th)) - 1);
    // The lowest y gives the last row: with 10 rows of height 32 and y from 0 to 100, the rows run
    // from 5 to 9.
    range.lastRow = std::min(height - 1, height - 1 - static_cast<int>(std::floor(minY / th)) + 1);
    return range;
}
}  // namespace

void TileMapLayer::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (opacity == 0)
        return;
    const TmxLayer& data = _map->layers()[_index];
    int tw = _map->tileWidth(), th = _map->tileHeight();
    // cellsOnScreen() divides by both sizes.
    if (tw <= 0 || th <= 0)
        return;
    // Only the tiles whose cells meet the screen: map the screen corners into layer space.
    AffineTransform toPixel = queue.getWorldToPixel() * nodeToWorld;
    // The inverse is passed because toPixel leads from the layer to the screen, and the corners
    // must go the other way.
    const CellRange cells =
        cellsOnScreen(toPixel.inverted(), queue.screenSize(), data.width, data.height, tw, th);
    const Color3B& c = getColor();
    Color4B tint{c.r, c.g, c.b, opacity};
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            uint32_t gid = data.gidAt(column, row);
            // A cell with a sprite is skipped, or its tile would appear twice.
            if (gid == 0 || _sprites.count(row * data.width + column))
                continue;
            drawTile(queue, nodeToWorld, gid, column, row, tint);
        }
    }
}

void TileMapLayer::drawTile(RenderQueue& queue, const AffineTransform& nodeToWorld, uint32_t gid,
                            int column, int row, const Color4B& tint) {
    Texture* texture = textureForGid(gid);
    if (!texture)
        return;
    Rect rect = _map->sourceRectForGid(gid);
    Vec2 at = _map->tilePosition(column, row);
    // The cell's offset is applied first, in layer space, so tiles turn and scale together with
    // the layer.
    AffineTransform cellToWorld = nodeToWorld * AffineTransform{1, 0, 0, 1, at.x, at.y};
    queue.addTexturedQuad(texture->getId(), texture->getPixelSize(), rect, cellToWorld, rect.size,
                          tint);
}

}  // namespace mv
