/*
 * Turns TMX text into a TmxMap, or into a single error message. parse() loads the XML and hands
 * the map element to readMap, which reads the sizes first, then the tilesets, then the layers and
 * object groups. Keep that order: layer sizes are compared with the map's, and GIDs are looked up
 * in the finished tileset list. The readers return no error codes; a failed check throws
 * ParseError through fail or failSentence, which abandons the half-built map. External tilesets
 * come in through `_resolve`, and `_totalTiles` adds up the cells of the layers.
 */
#include "tilemap/TmxParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "tilemap/TmxDataDecoder.h"
#include "tilemap/TmxPath.h"

namespace mv {

namespace {

// The top three GID bits are the horizontal, vertical and diagonal flip flags.
constexpr std::uint32_t kGidMask = 0x1FFFFFFFu;
// Moves the three flip flags down to bits 0 to 2: raw 0x80000005 gives GID 5 and flips 4, the
// horizontal flag.
constexpr int kFlipShift = 29;
// readContent recurses once per nested group, so this bounds its stack use. Groups 32 deep are
// read; one more level fails.
constexpr int kMaxGroupDepth = 32;
// Counts the files visited for one tileset entry: sixteen may be chained, a seventeenth is an
// error.
constexpr int kMaxTilesetChain = 16;
// Caps both spacing and margin, which keeps the usable-size sums in readTilesetBody well inside
// int.
constexpr int kMaxSpacing = 4096;
// Caps the picture's width and height in pixels, and also the column count.
constexpr int kMaxImageSize = 65535;
// Local tile ids stay below this, so they fit the int keys of tileProperties.
constexpr int kMaxTilesetTiles = 1 << 24;
// All layers together; keeps a file full of big compressed layers from exhausting memory.
constexpr std::size_t kMaxTotalTiles = 4 * static_cast<std::size_t>(TmxMap::kMaxTiles);

// Thrown inside the parser only; caught in parse() and turned into the error text.
struct ParseError {
    // Holds no file name; parse() puts the map's path in front.
    std::string message;
};

// Callers need no return after a failed check, since control does not come back from here.
[[noreturn]] void fail(const std::string& context, const std::string& what) {
    throw ParseError{context + ": " + what};
}

// For faults that read as one sentence about the thing: "layer \"A\" has no <data>".
[[noreturn]] void failSentence(const std::string& subject, const std::string& predicate) {
    throw ParseError{subject + " " + predicate};
}

// Cuts the text after 40 bytes, so that a huge attribute value cannot swell the error message.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

// Accepts the text only when from_chars uses all of it: "12px", " 12", "+12" and the empty string
// give nothing, as does a number too large for long long.
std::optional<long long> parseInteger(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Follows the same whole-text rule as parseInteger. from_chars also reads "inf" and "nan", which
// isfinite turns away so that they cannot reach the coordinate arithmetic.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatNumber(double value) {
    char buffer[64];
    // Adding 0.0 turns -0 into 0 so that a corner on the edge reads "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0);
    return std::string(buffer, result.ptr);
}

// Both bounds are inclusive, and a value outside them is refused, not clamped. A missing attribute
// reads as empty text and would be reported as not a whole number, so callers test for presence
// first.
long long integerIn(const pugi::xml_node& node, const char* name, long long low, long long high,
                    const std::string& context) {
    const std::string_view text = node.attribute(name).value();
    const auto value = parseInteger(text);
    if (!value) {
        fail(context, std::string("attribute ") + name + " is not a whole number: " + quoted(text));
    }
    if (*value < low || *value > high) {
        fail(context, std::string("attribute ") + name + " is " + std::to_string(*value) +
                          ", must be between " + std::to_string(low) + " and " +
                          std::to_string(high));
    }
    return *value;
}

// The bounds are ints, so a value that passes the range check converts to int without loss.
int requireInt(const pugi::xml_node& node, const char* name, int low, int high,
               const std::string& context) {
    if (!node.attribute(name)) {
        fail(context, std::string("missing attribute ") + name);
    }
    return static_cast<int>(integerIn(node, name, low, high, context));
}

// Only an absent attribute yields `fallback`, which is not range-checked itself; one that is
// present but malformed or out of range is an error.
int intOr(const pugi::xml_node& node, const char* name, int fallback, int low, int high,
          const std::string& context) {
    if (!node.attribute(name)) {
        return fallback;
    }
    return static_cast<int>(integerIn(node, name, low, high, context));
}

// Returns the GID with its flip flags still in the top bits, hence the full 32-bit range; callers
// mask it with kGidMask. An absent attribute reads as 0, the empty cell.
std::uint32_t rawGid(const pugi::xml_node& node, const std::string& context) {
    if (!node.attribute("gid")) {
        return 0;
    }
    return static_cast<std::uint32_t>(
        integerIn(node, "gid", 0, std::numeric_limits<std::uint32_t>::max(), context));
}

// Checks only that the number is finite; a caller that needs a range has to apply it, as readLayer
// does for the opacity.
double numberOr(const pugi::xml_node& node, const char* name, double fallback,
                const std::string& context) {
    const auto attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    const auto value = parseNumber(attribute.value());
    if (!value) {
        fail(context,
             std::string("attribute ") + name + " is not a number: " + quoted(attribute.value()));
    }
    return *value;
}

// The typed value of one <property>, checked and kept as text.
Value propertyValue(const pugi::xml_node& property, const std::string& context) {
    const std::string name = property.attribute("name").value();
    const std::string_view type = property.attribute("type").value();
    const auto valueAttribute = property.attribute("value");
    // Multi-line text is written as the element's body instead of a value attribute.
    const std::string text = valueAttribute ? valueAttribute.value() : property.text().get();
    // fail throws, so nothing after a call to bad() runs, although the lambda itself is not marked
    // noreturn.
    const auto bad = [&] {
        fail(context, "property \"" + name + "\" of type " + std::string(type) + " has the value " +
                          quoted(text));
    };
    // Both spellings of a bool end up as "true" or "false", so code that reads the property meets
    // one form only.
    if (type == "bool") {
        if (text == "true" || text == "1")
            return Value("true");
        if (text == "false" || text == "0")
            return Value("false");
        bad();
    }
    // Numbers are checked but not rewritten, so an int given as "007" keeps that text.
    if (type == "int" && !parseInteger(text))
        bad();
    if (type == "float" && !parseNumber(text))
        bad();
    // Types other than bool, int and float arrive here unchecked, as does a property with no type.
    return Value(text);
}

// An owner without a properties element gives an empty map, because pugixml lets a null node be
// iterated. When a name occurs twice, the later value wins.
ValueMap readProperties(const pugi::xml_node& owner, const std::string& context) {
    ValueMap properties;
    for (const auto& property : owner.child("properties").children("property")) {
        const std::string name = property.attribute("name").value();
        if (name.empty()) {
            fail(context, "a property has no name");
        }
        properties[name] = propertyValue(property, context);
    }
    return properties;
}

// The character data of an element, however the writer split it into pieces.
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

std::string named(const char* kind, const pugi::xml_node& node) {
    return std::string(kind) + " \"" + node.attribute("name").value() + "\"";
}

}  // namespace

// Both arguments are kept as references and must outlive the parser. The resolver may be unset; a
// map that refers to an external tileset then fails as if the file were missing.
TmxParser::TmxParser(const std::string& pathForMessages, const TmxMap::TsxResolver& resolve)
    : _path(pathForMessages), _resolve(resolve) {}

// `error` is left untouched on success, and exceptions other than ParseError pass through to the
// caller. `_totalTiles` is not reset between calls, so each map needs a fresh parser.
std::optional<TmxMap> TmxParser::parse(const std::string& xml, std::string& error) {
    try {
        pugi::xml_document document;
        const auto result = document.load_buffer(xml.data(), xml.size());
        if (!result) {
            fail("bad XML",
                 std::string(result.description()) + " at offset " + std::to_string(result.offset));
        }
        const auto root = document.child("map");
        if (!root) {
            fail("bad map", "there is no <map> element");
        }
        TmxMap map;
        // The path is more than a label for messages: the map's folder is derived from it, so
        // "maps/a.tmx" gives "maps".
        map._folder = TmxPath::folderOf(_path);
        readMap(root, map);
        return map;
    } catch (const ParseError& e) {
        error = _path + ": " + e.message;
        return std::nullopt;
    }
}

void TmxParser::readMap(const pugi::xml_node& node, TmxMap& map) {
    const std::string context = "map";
    if (!node.attribute("orientation")) {
        fail(context, "missing attribute orientation");
    }
    const std::string_view orientation = node.attribute("orientation").value();
    if (orientation != "orthogonal") {
        fail(context, "orientation " + quoted(orientation) + " is not supported, only orthogonal");
    }
    if (intOr(node, "infinite", 0, 0, 1, context) != 0) {
        fail(context, "infinite maps are not supported");
    }
    map._width = requireInt(node, "width", 1, TmxMap::kMaxDimension, context);
    map._height = requireInt(node, "height", 1, TmxMap::kMaxDimension, context);
    // Widened before multiplying, so the product cannot overflow int. Width and height can each be
    // within their limit and still give too many tiles together.
    const auto tiles = static_cast<std::int64_t>(map._width) * map._height;
    if (tiles > TmxMap::kMaxTiles) {
        fail(context, std::to_string(map._width) + " x " + std::to_string(map._height) +
                          " tiles is too large, at most " + std::to_string(TmxMap::kMaxTiles) +
                          " tiles are allowed");
    }
    map._tileWidth = requireInt(node, "tilewidth", 1, TmxMap::kMaxTileSize, context);
    map._tileHeight = requireInt(node, "tileheight", 1, TmxMap::kMaxTileSize, context);
    map._properties = readProperties(node, context);
    // Tilesets come before the content because readLayerData and readObject refuse a non-zero GID
    // that belongs to no tileset.
    readTilesets(node, map);
    readContent(node, map, 0);
}

void TmxParser::readTilesets(const pugi::xml_node& mapNode, TmxMap& map) {
    for (const auto& node : mapNode.children("tileset")) {
        map._tilesets.push_back(readTilesetReference(node));
    }
    auto& tilesets = map._tilesets;
    // Once sorted by firstGid, comparing each tileset with its successor is enough to show that no
    // two ranges overlap. The stable sort keeps file order for equal GIDs, so the error names the
    // same tileset on each run.
    std::stable_sort(tilesets.begin(), tilesets.end(),
                     [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        const auto& tileset = tilesets[i];
        // One past the last GID: firstgid 1 with 100 tiles gives 101, so the next tileset may
        // start at 101 but not at 100. The sum is made in 64 bits so it cannot wrap.
        const std::uint64_t end =
            std::uint64_t{tileset.firstGid} + std::uint64_t(tileset.tileCount);
        // A GID above the mask would run into the flip flag bits. firstGid is at least 1, so `end
        // - 1` does not underflow even for a tileset with no tiles.
        if (end - 1 > kGidMask) {
            fail("tileset \"" + tileset.name + "\"",
                 "its GIDs run past " + std::to_string(kGidMask));
        }
        if (i + 1 < tilesets.size() && tilesets[i + 1].firstGid < end) {
            fail("tileset \"" + tilesets[i + 1].name + "\"",
                 "firstgid " + std::to_string(tilesets[i + 1].firstGid) +
                     " overlaps the GIDs of tileset \"" + tileset.name + "\"");
        }
    }
}

TmxTileset TmxParser::readTilesetReference(const pugi::xml_node& node) {
    TmxTileset tileset;
    const std::string source = node.attribute("source").value();
    const std::string context =
        source.empty() ? named("tileset", node) : "tileset " + quoted(source);
    // The GID range is set by the map's own entry, for external tilesets too; the tileset file
    // supplies only the rest.
    tileset.firstGid =
        static_cast<std::uint32_t>(requireInt(node, "firstgid", 1, kGidMask, context));
    if (source.empty()) {
        // The empty folder makes an embedded tileset's picture path relative to the map's folder.
        readTilesetBody(node, "", context, tileset);
        return tileset;
    }
    // Starts empty for each reference, so two map entries may name the same file without counting
    // as a loop.
    std::set<std::string> seen;
    readExternalTileset(TmxPath::normalize(source), seen, tileset);
    return tileset;
}

// Follows tileset files for as long as the root element names another source, then fills `tileset`
// from the last one. `path` must be normalized and relative to the map's folder, because the loop
// check compares paths as text.
void TmxParser::readExternalTileset(const std::string& path, std::set<std::string>& seen,
                                    TmxTileset& tileset) {
    const std::string context = "external tileset " + quoted(path);
    if (!seen.insert(path).second) {
        failSentence(context, "refers back to itself");
    }
    if (seen.size() > kMaxTilesetChain) {
        failSentence(context, "refers on through too many tileset files");
    }
    const auto text = _resolve ? _resolve(path) : std::nullopt;
    if (!text) {
        failSentence(context, "is missing or cannot be read");
    }
    pugi::xml_document document;
    const auto result = document.load_buffer(text->data(), text->size());
    if (!result) {
        fail(context, std::string("bad XML: ") + result.description() + " at offset " +
                          std::to_string(result.offset));
    }
    const auto root = document.child("tileset");
    if (!root) {
        fail(context, "there is no <tileset> element");
    }
    const std::string folder = TmxPath::folderOf(path);
    const std::string next = root.attribute("source").value();
    if (!next.empty()) {
        // A source is relative to the file that names it: "sets/a.tsx" pointing to "../b.tsx"
        // leads to "b.tsx".
        readExternalTileset(TmxPath::join(folder, next), seen, tileset);
        return;
    }
    readTilesetBody(root, folder, context, tileset);
    // Reached only for the file that holds the body, so after a chain this is the last path, not
    // the one written in the map.
    tileset.source = path;
}

// Shared by embedded and external tilesets, and leaves firstGid alone. The tile count must be
// settled before readTiles runs, which checks ids against it.
void TmxParser::readTilesetBody(const pugi::xml_node& node, const std::string& folder,
                                const std::string& context, TmxTileset& tileset) {
    tileset.name = node.attribute("name").value();
    tileset.tileWidth = requireInt(node, "tilewidth", 1, TmxMap::kMaxTileSize, context);
    tileset.tileHeight = requireInt(node, "tileheight", 1, TmxMap::kMaxTileSize, context);
    tileset.spacing = intOr(node, "spacing", 0, 0, kMaxSpacing, context);
    tileset.margin = intOr(node, "margin", 0, 0, kMaxSpacing, context);
    const auto image = node.child("image");
    if (!image) {
        failSentence(context, "has no <image> (tilesets of single pictures are not supported)");
    }
    tileset.imageSource = image.attribute("source").value();
    if (tileset.imageSource.empty()) {
        fail(context, "missing attribute source on <image>");
    }
    tileset.imagePath = TmxPath::join(folder, tileset.imageSource);
    tileset.imageWidth = intOr(image, "width", 0, 0, kMaxImageSize, context);
    tileset.imageHeight = intOr(image, "height", 0, 0, kMaxImageSize, context);
    // Older files leave out columns and tilecount; they follow from the picture.
    const int usableWidth = tileset.imageWidth - 2 * tileset.margin + tileset.spacing;
    const int usableHeight = tileset.imageHeight - 2 * tileset.margin + tileset.spacing;
    // A row of n tiles has n - 1 gaps, so adding one spacing makes the division come out even.
    // With image width 68, margin 1, spacing 2 and tile width 32 it is (68 - 2 + 2) / 34 = 2
    // columns. A picture smaller than its margins, or one with no size given, yields 0.
    const int fitColumns = std::max(0, usableWidth / (tileset.tileWidth + tileset.spacing));
    const int fitRows = std::max(0, usableHeight / (tileset.tileHeight + tileset.spacing));
    // A columns attribute in the file wins over the computed number, even when the two differ.
    tileset.columns = intOr(node, "columns", fitColumns, 0, kMaxImageSize, context);
    tileset.tileCount = intOr(node, "tilecount", std::min(fitColumns * fitRows, kMaxTilesetTiles),
                              0, kMaxTilesetTiles, context);
    // sourceRect divides by the column count to find a tile, so only a tileset without tiles may
    // have none.
    if (tileset.tileCount > 0 && tileset.columns < 1) {
        failSentence(context, "has " + std::to_string(tileset.tileCount) + " tiles but no columns");
    }
    readTiles(node, context, tileset);
}

void TmxParser::readTiles(const pugi::xml_node& node, const std::string& context,
                          TmxTileset& tileset) {
    for (const auto& tile : node.children("tile")) {
        if (!tile.attribute("id")) {
            fail(context, "a <tile> has no id");
        }
        // This range keeps the id small enough for the int cast below; the tileset's own count is
        // the tighter limit, so with 100 tiles the ids 0 to 99 pass.
        const long long id = integerIn(tile, "id", 0, kMaxTilesetTiles, context);
        if (id >= tileset.tileCount) {
            fail(context, "tile id " + std::to_string(id) + " is outside the tileset's " +
                              std::to_string(tileset.tileCount) + " tiles");
        }
        auto properties = readProperties(tile, context + " tile " + std::to_string(id));
        // Only tiles with properties get an entry; propertiesOf answers with an empty map for the
        // others. When an id is repeated, the later non-empty set replaces the earlier one.
        if (!properties.empty()) {
            tileset.tileProperties[static_cast<int>(id)] = std::move(properties);
        }
    }
}

// Flattens nested groups: their layers and object groups join the map's two lists in document
// order, and a group's own attributes and properties are not applied. As the lists are separate,
// the order between a layer and an object group is not kept. Elements of other kinds are passed
// over.
void TmxParser::readContent(const pugi::xml_node& parent, TmxMap& map, int depth) {
    if (depth > kMaxGroupDepth) {
        failSentence(named("group", parent), "is nested too deeply");
    }
    for (const auto& child : parent.children()) {
        const std::string_view kind = child.name();
        if (kind == "layer") {
            map._layers.push_back(readLayer(child, map));
        } else if (kind == "objectgroup") {
            map._objectGroups.push_back(readObjectGroup(child, map));
        } else if (kind == "group") {
            readContent(child, map, depth + 1);
        }
    }
}

TmxLayer TmxParser::readLayer(const pugi::xml_node& node, const TmxMap& map) {
    TmxLayer layer;
    layer.name = node.attribute("name").value();
    const std::string context = "layer " + quoted(layer.name);
    // A size left out means the map's size, and a different one is refused, so a cell index means
    // the same place in each layer.
    layer.width = intOr(node, "width", map._width, 1, TmxMap::kMaxDimension, context);
    layer.height = intOr(node, "height", map._height, 1, TmxMap::kMaxDimension, context);
    if (layer.width != map._width || layer.height != map._height) {
        fail(context, "size " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                          " differs from the map's " + std::to_string(map._width) + " x " +
                          std::to_string(map._height));
    }
    layer.visible = intOr(node, "visible", 1, 0, 1, context) != 0;
    // An opacity out of range is clamped, not refused: 1.5 becomes 1.
    layer.opacity =
        static_cast<float>(std::clamp(numberOr(node, "opacity", 1.0, context), 0.0, 1.0));
    layer.properties = readProperties(node, context);
    // Counted before the data is decoded, so the limit takes effect before this layer's cells are
    // allocated.
    _totalTiles += static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    if (_totalTiles > kMaxTotalTiles) {
        fail(context,
             "the layers hold more than " + std::to_string(kMaxTotalTiles) + " tiles together");
    }
    const auto data = node.child("data");
    if (!data) {
        failSentence(context, "has no <data>");
    }
    readLayerData(data, context, map, layer);
    return layer;
}

void TmxParser::readLayerData(const pugi::xml_node& data, const std::string& context,
                              const TmxMap& map, TmxLayer& layer) {
    if (data.child("chunk")) {
        fail(context, "chunked data of infinite maps is not supported");
    }
    const std::size_t expected =
        static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // The last loop reads `expected` entries from `raw`, so both branches have to supply that
    // many.
    std::vector<std::uint32_t> raw;
    const std::string_view encoding = data.attribute("encoding").value();
    if (encoding.empty()) {
        // The oldest layout: one <tile gid="..."/> element per cell.
        std::size_t count = 0;
        raw.reserve(expected);
        for (const auto& tile : data.children("tile")) {
            const std::uint32_t gid = rawGid(tile, context);
            // Surplus tiles are counted but not stored, so the message can give the true number
            // while `raw` stays within its reserved size.
            if (count++ < expected) {
                raw.push_back(gid);
            }
        }
        if (count != expected) {
            fail(context, "data has " + std::to_string(count) + " tiles, expected " +
                              std::to_string(expected));
        }
    } else {
        std::string problem;
        if (!TmxDataDecoder::decode(elementText(data), encoding,
                                    data.attribute("compression").value(), expected, raw,
                                    problem)) {
            fail(context, problem);
        }
    }
    layer.gids.resize(expected);
    layer.flips.resize(expected);
    // Remembers the last tileset found, so tilesetForGid is called only when a GID falls outside
    // its range. The pointer stays valid because the tileset list does not change while layers are
    // read.
    const TmxTileset* last = nullptr;
    for (std::size_t i = 0; i < expected; ++i) {
        const std::uint32_t gid = raw[i] & kGidMask;
        layer.gids[i] = gid;
        layer.flips[i] = static_cast<std::uint8_t>(raw[i] >> kFlipShift);
        // GID 0 is an empty cell and needs no tileset, even if flip flags are set on it.
        if (gid == 0 || (last != nullptr && last->containsGid(gid))) {
            continue;
        }
        last = map.tilesetForGid(gid);
        if (last == nullptr) {
            // Cells run row by row: in a layer 10 wide, cell 23 is column 3, row 2.
            fail(context, "GID " + std::to_string(gid) + " at column " +
                              std::to_string(i % static_cast<std::size_t>(layer.width)) + ", row " +
                              std::to_string(i / static_cast<std::size_t>(layer.width)) +
                              " belongs to no tileset");
        }
    }
}

// An error in one object propagates from here and fails the whole map; no object is skipped.
TmxObjectGroup TmxParser::readObjectGroup(const pugi::xml_node& node, const TmxMap& map) {
    TmxObjectGroup group;
    group.name = node.attribute("name").value();
    const std::string context = "object group " + quoted(group.name);
    group.visible = intOr(node, "visible", 1, 0, 1, context) != 0;
    group.properties = readProperties(node, context);
    for (const auto& object : node.children("object")) {
        group.objects.push_back(readObject(object, context, map));
    }
    return group;
}

ValueMap TmxParser::readObject(const pugi::xml_node& node, const std::string& groupContext,
                               const TmxMap& map) {
    const std::string context = groupContext + ": object " + quoted(node.attribute("name").value());
    // A templated object may leave attributes to its template file, so reading only what stands
    // here could give a wrong type or size.
    if (node.attribute("template")) {
        fail(context, "it is made from the template " + quoted(node.attribute("template").value()) +
                          "; object templates are not supported (detach the object from its "
                          "template in Tiled)");
    }
    // Custom properties first, so the object's own attributes win a name clash.
    ValueMap object = readProperties(node, context);
    object["name"] = Value(node.attribute("name").value());
    // Either spelling is accepted; when both are present "type" wins, even if it is empty.
    const auto type = node.attribute("type") ? node.attribute("type") : node.attribute("class");
    object["type"] = Value(type.value());
    object["id"] = Value(node.attribute("id").value());
    const double x = numberOr(node, "x", 0.0, context);
    const double y = numberOr(node, "y", 0.0, context);
    const double width = numberOr(node, "width", 0.0, context);
    const double height = numberOr(node, "height", 0.0, context);
    // Multiplied as double, so the pixel height cannot overflow int.
    const double mapHeight = static_cast<double>(map._height) * map._tileHeight;
    const std::uint32_t gid = rawGid(node, context) & kGidMask;
    // Tests for the attribute, not its value, so an object with gid 0 still gets a "gid" entry and
    // is placed as a tile object below.
    if (node.attribute("gid")) {
        if (gid != 0 && map.tilesetForGid(gid) == nullptr) {
            fail(context, "GID " + std::to_string(gid) + " belongs to no tileset");
        }
        object["gid"] = Value(std::to_string(gid));
    }
    // The editor measures y downwards to the top edge, or to the bottom edge of a tile object.
    const double bottom = node.attribute("gid") ? y : y + height;
    object["x"] = Value(formatNumber(x));
    // Turns the y axis over. In a map of 10 rows of 16 pixels, 160 high, a plain object with y 32
    // and height 16 has its bottom at 48 and gets 112; a tile object with y 48 gets 112 as well.
    object["y"] = Value(formatNumber(mapHeight - bottom));
    object["width"] = Value(formatNumber(width));
    object["height"] = Value(formatNumber(height));
    return object;
}

}  // namespace mv
