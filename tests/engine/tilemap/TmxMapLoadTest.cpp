// Loading well-formed maps: every tile encoding, tilesets, properties and objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tilemap/TmxMap.h"

namespace {

using mv::TmxMap;

// Loads small map fixtures through TmxMap and compares the parsed result with values written out
// here. loadFixture reads the map text with readFixture and also passes readFixture on as the
// resolver, so external tilesets come from the same data folder. One parameterised test runs five
// encodings of a map against the same expected arrays. The remaining tests use the csv or zlib
// fixture to check lookups, geometry, properties, objects and edits. Each test loads its own map,
// so a change made in one cannot reach another.
const std::string kDataDir = std::string(MORVANTA_TEST_DATA_DIR) + "/tmx/";

// The signature matches what loadFromString expects of a resolver, so one function serves both map
// and tileset text. A file that cannot be opened gives nullopt, which keeps it distinct from an
// empty file.
std::optional<std::string> readFixture(const std::string& relative) {
    std::ifstream in(kDataDir + relative, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts no characters and sets the fail bit of text, yet str() still returns
    // an empty string.
    text << in.rdbuf();
    return text.str();
}

TmxMap loadFixture(const std::string& name) {
    std::string error;
    // The "maps/" prefix is only a label for the loader, since the file itself is read straight
    // from the tmx folder. It gives the map a folder that the attribute test can check.
    auto map = TmxMap::loadFromString(*readFixture(name), "maps/" + name, readFixture, &error);
    // An ASSERT macro cannot be used in a function that returns a value. A failed load is
    // therefore reported with the loader's message, and the test carries on with a default map.
    EXPECT_TRUE(map.has_value()) << error;
    return map ? std::move(*map) : TmxMap();
}

// The fixture's tiles with the flip flags removed, row by row from the top.
const std::vector<std::uint32_t> kBackground = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2,
                                                0, 0, 3, 4, 5, 8, 7, 6, 5, 4};
// Parallel to kBackground: the entry for a cell is at row * 5 + column. Index 2 is column 2 of row
// 0, where tile 3 is flipped horizontally, and index 8 is column 3 of row 1, where tile 1 carries
// all three flags at once.
const std::vector<std::uint8_t> kBackgroundFlips = {
    0,
    0,
    mv::TmxFlipHorizontal,
    0,
    0,
    mv::TmxFlipVertical,
    0,
    0,
    mv::TmxFlipHorizontal | mv::TmxFlipVertical | mv::TmxFlipDiagonal,
    0,
    0,
    0,
    0,
    mv::TmxFlipDiagonal,
    0,
    0,
    0,
    0,
    0,
    0};
// These ids lie in the external tileset's range, 9 to 12. Index 1 is column 1 of row 0, the tile
// that the editing test removes later.
const std::vector<std::uint32_t> kMeta = {0,  9, 0, 0, 10, 0, 0, 11, 0, 0,
                                          12, 0, 0, 0, 0,  0, 0, 0,  0, 9};

// The parameter is the middle part of a fixture's file name, so "csv" selects encoding_csv.tmx.
class TmxEncodingTest : public testing::TestWithParam<const char*> {};

// Comparing whole vectors checks the cell count and the row order together with the values. A
// decoder that drops a tile or swaps rows fails even if the ids themselves are right.
TEST_P(TmxEncodingTest, EveryEncodingGivesTheSameTiles) {
    const TmxMap map = loadFixture(std::string("encoding_") + GetParam() + ".tmx");
    ASSERT_EQ(map.layers().size(), 2u);
    const mv::TmxLayer* background = map.layerNamed("Background");
    const mv::TmxLayer* meta = map.layerNamed("Meta");
    // Both pointers are dereferenced below, so a missing layer has to end the test here.
    ASSERT_NE(background, nullptr);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(background->gids, kBackground);
    EXPECT_EQ(background->flips, kBackgroundFlips);
    EXPECT_EQ(meta->gids, kMeta);
    EXPECT_EQ(background->gidAt(2, 0), 3u) << "flip flags must not leak into the GID";
    EXPECT_EQ(background->flipsAt(2, 0), mv::TmxFlipHorizontal);
}

// A new encoding needs a fixture with the same tiles, flips and layer names, plus its name in this
// list.
INSTANTIATE_TEST_SUITE_P(Encodings, TmxEncodingTest,
                         testing::Values("csv", "base64", "zlib", "gzip", "xml"));

TEST(TmxMapTest, MapAndLayerAttributes) {
    const TmxMap map = loadFixture("encoding_csv.tmx");
    EXPECT_EQ(map.width(), 5);
    EXPECT_EQ(map.height(), 4);
    // mapSize counts tiles, while tileSize on the next line is in pixels. Both hold floats, and
    // such small whole numbers compare exactly.
    EXPECT_EQ(map.mapSize().width, 5.0f);
    EXPECT_EQ(map.tileSize().height, 16.0f);
    EXPECT_EQ(map.folder(), "maps");
    EXPECT_EQ(map.properties().get("title").asString(), "Encoding test");
    EXPECT_EQ(map.properties().get("level").asInt(), 3);

    const mv::TmxLayer* meta = map.layerNamed("Meta");
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->visible);
    EXPECT_FLOAT_EQ(meta->opacity, 0.5f);
    EXPECT_EQ(meta->properties.get("hidden").asString(), "true");
    EXPECT_TRUE(map.layerNamed("Background")->visible);
    EXPECT_EQ(map.layerNamed("Nowhere"), nullptr);
}

TEST(TmxMapTest, EmbeddedAndExternalTilesets) {
    const TmxMap map = loadFixture("encoding_csv.tmx");
    ASSERT_EQ(map.tilesets().size(), 2u);
    // The references point into the map's own tileset list, which lets the ownership check further
    // down compare addresses.
    const mv::TmxTileset& terrain = map.tilesets()[0];
    const mv::TmxTileset& meta = map.tilesets()[1];

    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.firstGid, 1u);
    // An embedded tileset has no file of its own, so its source stays empty.
    EXPECT_EQ(terrain.source, "");
    EXPECT_EQ(terrain.imagePath, "images/terrain.png");
    EXPECT_EQ(terrain.tileCount, 8);
    EXPECT_EQ(terrain.spacing, 2);
    EXPECT_EQ(terrain.margin, 1);

    EXPECT_EQ(meta.name, "meta");
    EXPECT_EQ(meta.firstGid, 9u);
    EXPECT_EQ(meta.source, "tilesets/meta.tsx");
    EXPECT_EQ(meta.imageSource, "../images/meta.png");
    // The image path is resolved through the tileset's folder: "tilesets" joined with
    // "../images/meta.png" gives "images/meta.png". The unresolved text remains available in
    // imageSource.
    EXPECT_EQ(meta.imagePath, "images/meta.png") << "relative to the map, not the tileset";
    EXPECT_EQ(meta.imageWidth, 32);
    EXPECT_EQ(meta.columns, 2);

    struct Case {
        std::uint32_t gid;
        const mv::TmxTileset* owner;
    };
    // The cases sit on the edges of each range. With first id 1 and 8 tiles, terrain owns 1 to 8,
    // and meta owns 9 to 12. Id 0 marks an empty cell and 13 is one past the last tile, so neither
    // has an owner.
    for (const Case& c : {Case{0, nullptr}, Case{1, &terrain}, Case{8, &terrain}, Case{9, &meta},
                          Case{12, &meta}, Case{13, nullptr}}) {
        EXPECT_EQ(map.tilesetForGid(c.gid), c.owner) << "gid " << c.gid;
    }
}

TEST(TmxMapTest, SourceRectanglesHonourMarginAndSpacing) {
    const TmxMap map = loadFixture("encoding_csv.tmx");
    struct Case {
        std::uint32_t gid;
        float x, y, w, h;
    };
    // The corners follow from the tile's index within its set, the id minus firstGid. Id 6 is
    // index 5, which in four columns is column 1 of row 1, so x and y are both 1 + 1 * (16 + 2) =
    // 19. Id 12 is index 3 of a two-column set, so it starts at 16, 16.
    const Case cases[] = {
        {1, 1, 1, 16, 16},     // first tile sits inside the margin
        {4, 55, 1, 16, 16},    // last column: 1 + 3 * (16 + 2)
        {6, 19, 19, 16, 16},   // second row
        {12, 16, 16, 16, 16},  // external set without margin or spacing
        {13, 0, 0, 0, 0},      // nobody's tile
    };
    for (const Case& c : cases) {
        const mv::Rect r = map.sourceRectForGid(c.gid);
        EXPECT_EQ(r.origin.x, c.x) << "gid " << c.gid;
        EXPECT_EQ(r.origin.y, c.y) << "gid " << c.gid;
        EXPECT_EQ(r.size.width, c.w) << "gid " << c.gid;
        EXPECT_EQ(r.size.height, c.h) << "gid " << c.gid;
    }
}

TEST(TmxMapTest, TilePropertiesKeepTheirTypes) {
    const TmxMap map = loadFixture("encoding_csv.tmx");
    // Tile 9 belongs to the external tileset and tile 3, read further down, to the embedded one,
    // so properties from both kinds of set are covered.
    const mv::ValueMap& wall = map.propertiesForGid(9);
    EXPECT_TRUE(wall.get("Collidable").asBool());
    // A boolean must read back both as a bool and as the word "true" or "false", so callers that
    // compare text see the same answer.
    EXPECT_EQ(wall.get("Collidable").asString(), "true");
    EXPECT_EQ(wall.get("Water").asString(), "false");
    EXPECT_FALSE(wall.get("Water").asBool());
    EXPECT_TRUE(wall.get("Fire").isNull()) << "a missing property reads empty";
    EXPECT_EQ(wall.get("Fire").asInt(), 0);

    const mv::ValueMap& lava = map.propertiesForGid(11);
    EXPECT_EQ(lava.get("damage").asInt(), -12);
    EXPECT_FLOAT_EQ(lava.get("speed").asFloat(), 2.75f);
    EXPECT_EQ(lava.get("label").asString(), "lava pit");
    // A property without a declared type is kept as text.
    EXPECT_EQ(lava.get("untyped").asString(), "plain");
    EXPECT_EQ(lava.get("note").asString(), "first line\nsecond line");

    EXPECT_EQ(map.propertiesForGid(3).get("kind").asString(), "sand");
    // Three different reasons lead to the same empty result: tile 12 has an owner but no
    // properties, 0 is an empty cell, and 500 lies beyond both tilesets.
    EXPECT_TRUE(map.propertiesForGid(12).empty());
    EXPECT_TRUE(map.propertiesForGid(0).empty());
    EXPECT_TRUE(map.propertiesForGid(500).empty());
}

TEST(TmxMapTest, ObjectsAreMeasuredFromTheLowerLeft) {
    const TmxMap map = loadFixture("encoding_csv.tmx");
    const mv::TmxObjectGroup* group = map.objectGroupNamed("Objects");
    ASSERT_NE(group, nullptr);
    // The two SpawnPoint objects are both kept in the list. Only the lookup by name settles on the
    // first.
    EXPECT_EQ(group->objects.size(), 5u);
    EXPECT_EQ(map.objectGroupNamed("Nothing"), nullptr);
    EXPECT_EQ(group->objectNamed("Nothing"), nullptr);

    // The map is 4 tiles of 16 pixels high: 64 pixels.
    struct Case {
        const char* name;
        const char* x;
        const char* y;
        const char* type;
    };
    // Coordinates are compared as text, which also fixes their form: whole numbers carry no
    // decimal part, while 12.5 keeps its fraction.
    const Case cases[] = {
        {"SpawnPoint", "40", "44", ""},       // point: 64 - 20; the first of two namesakes
        {"Box", "8", "32", "Trigger"},        // rectangle: 64 - (16 + 16)
        {"Crate", "64", "16", ""},            // tile object: y is already its bottom
        {"Marker", "12.5", "0", "Waypoint"},  // "class" stands in for "type"
    };
    for (const Case& c : cases) {
        const mv::ValueMap* object = group->objectNamed(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->get("x").asString(), c.x) << c.name;
        EXPECT_EQ(object->get("y").asString(), c.y) << c.name;
        EXPECT_EQ(object->get("type").asString(), c.type) << c.name;
    }
    const mv::ValueMap& box = *group->objectNamed("Box");
    EXPECT_EQ(box.get("width").asInt(), 32);
    EXPECT_EQ(box.get("height").asInt(), 16);
    EXPECT_EQ(box.get("id").asInt(), 2);
    // The object's custom property sits in the same map as its built-in attributes such as id and
    // width.
    EXPECT_EQ(box.get("strength").asInt(), 7);
    EXPECT_EQ(group->objectNamed("Crate")->get("gid").asString(), "2") << "flip flag masked";
}

TEST(TmxMapTest, TilePositionIsTheLowerLeftCorner) {
    const TmxMap map = loadFixture("encoding_csv.tmx");
    struct Case {
        int column, row;
        float x, y;
    };
    // Rows count down from the top while y grows upwards, so y = (4 - 1 - row) * 16. Row 0 gives
    // 48, row 1 gives 32 and the bottom row gives 0. The column needs no turning: 4 * 16 = 64.
    for (const Case& c : {Case{0, 0, 0, 48}, Case{4, 3, 64, 0}, Case{2, 1, 32, 32}}) {
        const mv::Vec2 p = map.tilePosition(c.column, c.row);
        EXPECT_EQ(p.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(p.y, c.y) << c.column << "," << c.row;
    }
}

TEST(TmxMapTest, TilesCanBeReplacedAndRemoved) {
    // The map is not const here, because the test needs a layer it can write to.
    TmxMap map = loadFixture("encoding_csv.tmx");
    mv::TmxLayer* meta = map.layerNamed("Meta");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->gidAt(1, 0), 9u);
    EXPECT_TRUE(meta->removeTile(1, 0));
    EXPECT_EQ(map.layerNamed("Meta")->gidAt(1, 0), 0u) << "edits reach the map's own layer";
    // Column 0 of row 3 was empty before, so setGid must be able to fill a cell as well as replace
    // one, and must store the flips separately from the id.
    EXPECT_TRUE(meta->setGid(0, 3, 10, mv::TmxFlipVertical));
    EXPECT_EQ(meta->gidAt(0, 3), 10u);
    EXPECT_EQ(meta->flipsAt(0, 3), mv::TmxFlipVertical);

    struct Cell {
        int column, row;
    };
    // Each edge is crossed once. Column and row have to be checked separately: for column 5 of row
    // 0 the index 0 * 5 + 5 = 5 is inside the vector, but it belongs to column 0 of row 1.
    for (const Cell& c : {Cell{-1, 0}, Cell{5, 0}, Cell{0, -1}, Cell{0, 4}, Cell{-100, 900}}) {
        EXPECT_EQ(meta->gidAt(c.column, c.row), 0u) << c.column << "," << c.row;
        EXPECT_FALSE(meta->setGid(c.column, c.row, 9)) << c.column << "," << c.row;
        EXPECT_FALSE(meta->removeTile(c.column, c.row)) << c.column << "," << c.row;
    }
    // Still 5 * 4 cells, so the refused writes did not grow the layer.
    EXPECT_EQ(meta->gids.size(), 20u);
}

TEST(TmxMapTest, LoadFileReadsTheExternalTilesetBesideTheMap) {
    std::string error;
    // No resolver is passed here, so loadFile has to find the tileset file by itself.
    const auto map = TmxMap::loadFile(kDataDir + "encoding_zlib.tmx", &error);
    ASSERT_TRUE(map.has_value()) << error;
    EXPECT_EQ(map->layerNamed("Meta")->gids, kMeta);
    // Tile 10 belongs to the external tileset, so this property can only be present if that file
    // was read.
    EXPECT_TRUE(map->propertiesForGid(10).get("Collectable").asBool());
}

}  // namespace
