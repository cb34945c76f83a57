// Fuzz entry: arbitrary bytes as a TMX map. One external tileset, "tileset.tsx"
// (the regression maps' own, read once), is served from memory; every other
// tileset path reads as missing.

#include "FuzzTmx.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/FuzzCheck.h"
#include "system/Log.h"
#include "tilemap/TmxMap.h"

namespace {

// The tileset the regression maps use, read once from the test data.
const std::string& tileset() {
    static const std::string text = [] {
        std::ifstream in(MORVANTA_TMX_TILESET, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzzCheck(!all.empty(), "the tileset " MORVANTA_TMX_TILESET " cannot be read");
        return all;
    }();
    return text;
}

std::optional<std::string> serve(const std::string& path) {
    if (path == "tileset.tsx") {
        return tileset();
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
