/*
 * Builds a scene node from a map file: the name is resolved to a full path, the file there is
 * loaded into a TmxMap, and a child node is made for each of its tile layers. The map sits behind
 * a shared pointer that the layer nodes also receive, so a tile removed through a layer changes
 * the same data this node reads. The name lookups walk lists that are filled once, during loading.
 */
#include "TileMap.h"

#include "system/FileUtils.h"
#include "system/Log.h"
#include "tilemap/TileMapLayer.h"
#include "tilemap/TileMapObjectGroup.h"
#include "tilemap/TmxMap.h"

namespace mv {

namespace {
std::string& lastErrorText() {
    static std::string text;
    return text;
}
}  // namespace

const std::string& TileMap::lastError() {
    return lastErrorText();
}

TileMap* TileMap::create(const std::string& file) {
    auto* map = new TileMap();
    if (map->initWithFile(file)) {
        map->autorelease();
        return map;
    }
    // Autorelease has not been called on this branch, so the half-built node is deleted directly.
    delete map;
    return nullptr;
}

TileMap::~TileMap() = default;

bool TileMap::initWithFile(const std::string& file) {
    if (!Node::init())
        return false;
    std::string fault;
    std::string path = FileUtils::fullPathForFilename(file, fault);
    if (path.empty()) {
        // No loader has run at this point, so this branch writes the log line itself.
        lastErrorText() = fault;
        Log::error("TmxMap", lastErrorText());
        return false;
    }
    std::string error;
    std::optional<TmxMap> loaded = TmxMap::loadFile(path, &error);
    if (!loaded) {
        lastErrorText() = error;  // the loader has logged it
        return false;
    }
    _map = std::make_shared<TmxMap>(std::move(*loaded));
    _path = path;
    Size tiles = _map->mapSize();
    Size tile = _map->tileSize();
    // A map of 20 by 15 tiles of 32 by 32 pixels gets a content size of 640 by 480.
    setContentSize(Size(tiles.width * tile.width, tiles.height * tile.height));
    for (size_t i = 0; i < _map->layers().size(); ++i) {
        TileMapLayer* layer = TileMapLayer::create(_map, i);
        // The layer's index doubles as its z-order, which keeps the stacking in file order.
        addChild(layer, static_cast<int>(i));
        _layers.push_back(layer);
    }
    for (const TmxObjectGroup& group : _map->objectGroups())
        _groups.push_back(std::make_unique<TileMapObjectGroup>(group));
    return true;
}

TileMapLayer* TileMap::getLayer(const std::string& name) const {
    for (TileMapLayer* layer : _layers)
        if (layer->getLayerName() == name)
            return layer;
    return nullptr;
}

TileMapObjectGroup* TileMap::getObjectGroup(const std::string& name) const {
    for (const auto& group : _groups)
        if (group->getGroupName() == name)
            return group.get();
    return nullptr;
}

Size TileMap::getMapSize() const {
    return _map->mapSize();
}

Size TileMap::getTileSize() const {
    return _map->tileSize();
}

const ValueMap& TileMap::getPropertiesForGID(uint32_t gid) const {
    return _map->propertiesForGid(gid);
}

}  // namespace mv
