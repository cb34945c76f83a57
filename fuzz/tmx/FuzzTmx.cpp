// Fuzz entry: arbitrary bytes as a TMX map. One external tileset, "tileset.tsx",
// is served from memory; every other tileset path reads as missing.

#include "FuzzTmx.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/FuzzCheck.h"
#include "system/Log.h"
#include "tilemap/TmxMap.h"

namespace {

const char* const kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset name="meta" tilewidth="16" tileheight="16" spacing="1" margin="2" tilecount="6" columns="3">
 <image source="../images/meta.png" width="53" height="37"/>
 <tile id="0"><properties><property name="Collidable" type="bool" value="true"/></properties></tile>
 <tile id="5"><properties><property name="note">two
lines</property></properties></tile>
</tileset>
)";

std::optional<std::string> serve(const std::string& path) {
    if (path == "tileset.tsx") {
        return std::string(kTileset);
    }
    return std::nullopt;
}

// Touches what a drawing node would read, so that bad values surface under the sanitizers.
void exercise(const mv::TmxMap& map) {
    for (const auto& layer : map.layers()) {
        for (int row = -1; row <= layer.height; ++row) {
            for (int column = -1; column <= layer.width; column += layer.width / 4 + 1) {
                const std::uint32_t gid = layer.gidAt(column, row);
                (void)map.sourceRectForGid(gid);
                (void)map.propertiesForGid(gid).get("Collidable").asBool();
                (void)map.tilePosition(column, row);
            }
        }
    }
    for (const auto& group : map.objectGroups()) {
        for (const auto& object : group.objects) {
            (void)object.get("y").asInt();
        }
    }
}

}  // namespace

int fuzzTmx(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        mv::Log::setSink([](mv::LogPriority, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto map = mv::TmxMap::loadFromString(xml, "fuzz/map.tmx", serve, &error);
    if (map) {
        exercise(*map);
    } else if (error.empty()) {
        fuzzCheck(false, "a refusal gives no reason");
    }
    return 0;
}
