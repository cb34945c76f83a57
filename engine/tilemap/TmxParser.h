#pragma once
// Builds a TmxMap from TMX text, checking every size and reference on the way.

#include <cstddef>
#include <optional>
#include <set>
#include <string>

#include "tilemap/TmxMap.h"

namespace pugi {
class xml_node;
}

namespace mv {

/// One parse of one map; reads external tilesets through the resolver it is given.
class TmxParser {
  public:
    /// `pathForMessages` names the map in errors; `resolve` serves external tilesets.
    TmxParser(const std::string& pathForMessages, const TmxMap::TsxResolver& resolve);

    /// The map described by `xml`, or nothing with the reason in `error`
    /// ("<path>: <what is wrong>").
    std::optional<TmxMap> parse(const std::string& xml, std::string& error);

  private:
    void readMap(const pugi::xml_node& node, TmxMap& map);
    void readTilesets(const pugi::xml_node& mapNode, TmxMap& map);
    TmxTileset readTilesetReference(const pugi::xml_node& node);
    void readExternalTileset(const std::string& path, std::set<std::string>& seen,
                             TmxTileset& tileset);
    void readTilesetBody(const pugi::xml_node& node, const std::string& folder,
                         const std::string& context, TmxTileset& tileset);
    void readTiles(const pugi::xml_node& node, const std::string& context, TmxTileset& tileset);
    void readContent(const pugi::xml_node& parent, TmxMap& map, int depth);
    TmxLayer readLayer(const pugi::xml_node& node, const TmxMap& map);
    void readLayerData(const pugi::xml_node& data, const std::string& context, const TmxMap& map,
                       TmxLayer& layer);
    TmxObjectGroup readObjectGroup(const pugi::xml_node& node, const TmxMap& map);
    ValueMap readObject(const pugi::xml_node& node, const std::string& context, const TmxMap& map);

    const std::string& _path;
    const TmxMap::TsxResolver& _resolve;
    std::size_t _totalTiles = 0;
};

}  // namespace mv
