/*
 * Loads a tile map from a file or from XML text and answers lookups on the result. loadFile reads
 * the text, prepares a resolver for tilesets stored beside the map and passes both to
 * loadFromString, which runs the parser. A failure is logged in the function where it arises, so
 * loadFile adds no second line for a parse fault. The lookups scan in order and return pointers
 * into the map's own vectors, which last only as long as those elements do.
 */
#include "tilemap/TmxMap.h"

#include <utility>

#include "system/FileUtils.h"
#include "system/Log.h"
#include "tilemap/TmxParser.h"
#include "tilemap/TmxPath.h"

namespace mv {

namespace {
const char* const kLogTag = "TmxMap";
}

std::optional<TmxMap> TmxMap::loadFile(const std::string& path, std::string* error) {
    std::string fault;
    const auto xml = FileUtils::readFile(path, &fault);
    if (!xml) {
        // The fault names the file itself; only its reason is added here.
        const std::string reason =
            fault.rfind(path + ": ", 0) == 0 ? fault.substr(path.size() + 2) : fault;
        const std::string message = path + ": cannot read the map file (" + reason + ")";
        Log::error(kLogTag, message);
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    }
    const std::string folder = TmxPath::folderOf(path);
    // The folder is captured by value, so the resolver does not depend on this function's local
    // variable.
    const TsxResolver fromFiles = [folder](const std::string& relative) {
        return FileUtils::readFile(TmxPath::join(folder, relative));
    };
    return loadFromString(*xml, path, fromFiles, error);
}

std::optional<TmxMap> TmxMap::loadFromString(const std::string& xml,
                                             const std::string& pathForMessages,
                                             const TsxResolver& resolve, std::string* error) {
    std::string message;
    auto map = TmxParser(pathForMessages, resolve).parse(xml, message);
    if (!map) {
        Log::error(kLogTag, message);
        if (error != nullptr) {
            *error = message;
        }
    }
    return map;
}

Size TmxMap::mapSize() const {
    return Size(static_cast<float>(_width), static_cast<float>(_height));
}

Size TmxMap::tileSize() const {
    return Size(static_cast<float>(_tileWidth), static_cast<float>(_tileHeight));
}

const TmxLayer* TmxMap::layerNamed(const std::string& name) const {
    for (const auto& layer : _layers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

TmxLayer* TmxMap::layerNamed(const std::string& name) {
    // as_const picks the const overload; without it this method would call itself forever. Casting
    // const away is valid because the map is not const here.
    return const_cast<TmxLayer*>(std::as_const(*this).layerNamed(name));
}

const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const {
    for (const auto& tileset : _tilesets) {
        if (tileset.containsGid(gid)) {
            return &tileset;
        }
    }
    return nullptr;
}

Rect TmxMap::sourceRectForGid(std::uint32_t gid) const {
    const TmxTileset* tileset = tilesetForGid(gid);
    return tileset == nullptr ? Rect() : tileset->sourceRect(gid);
}

const ValueMap& TmxMap::propertiesForGid(std::uint32_t gid) const {
    // The empty map is static because the method returns a reference, which must outlive the call.
    static const ValueMap none;
    const TmxTileset* tileset = tilesetForGid(gid);
    return tileset == nullptr ? none : tileset->propertiesOf(gid);
}

const TmxObjectGroup* TmxMap::objectGroupNamed(const std::string& name) const {
    for (const auto& group : _objectGroups) {
        if (group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

Vec2 TmxMap::tilePosition(int column, int row) const {
    // Rows count downwards while y grows upwards. In a map 10 tiles high with 16-pixel tiles, row
    // 0 lies at y 144 and row 9 at 0.
    return Vec2(static_cast<float>(column * _tileWidth),
                static_cast<float>((_height - 1 - row) * _tileHeight));
}

}  // namespace mv
