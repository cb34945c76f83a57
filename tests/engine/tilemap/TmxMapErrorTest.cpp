// Broken maps are refused as a whole, with one log line naming the file and the fault.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "system/Log.h"
#include "tilemap/TmxMap.h"

namespace {

using mv::TmxMap;

// The folder comes from a macro that the build has to define.
const std::string kDataDir = std::string(MORVANTA_TEST_DATA_DIR) + "/tmx/";
// No such file is needed: loadFromString gets the map's text, and this path has to appear at the
// start of its messages.
const std::string kMapPath = "levels/broken.tmx";

// A map of 2 x 2 tiles, so a layer needs four values; at 8 pixels a tile it is 16 pixels high.
const std::string kMapAttributes =
    R"(orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8")";
// Four tiles from firstgid 1 cover the GIDs 1 to 4, with local ids 0 to 3. GID 5 therefore belongs
// to no tileset, tile id 4 is outside, and a second tileset starting at 3 overlaps. One starting
// at 10 covers 10 to 13 and leaves 7 in the gap.
const std::string kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2">)"
    R"(<image source="t.png" width="16" height="16"/></tileset>)";

// Both parts go in without escaping, which lets a caller pass broken or missing attributes.
std::string mapWith(const std::string& attributes, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<map " + attributes + ">" + body + "</map>";
}

// Has the map's own size, so a fault in such a layer comes from its data. The name "Ground" is the
// one kGround expects in messages.
std::string layerWith(const std::string& data) {
    return R"(<layer name="Ground" width="2" height="2">)" + data + "</layer>";
}

std::string csvMap(const std::string& csv) {
    return mapWith(kMapAttributes,
                   kTileset + layerWith("<data encoding=\"csv\">" + csv + "</data>"));
}

// Without a compression the attribute is left out altogether instead of being written empty. Tiles
// take 4 bytes each: 16 characters without padding hold 12 bytes, which makes three tiles, while 8
// characters with one pad hold 5 bytes, not a whole number of tiles.
std::string base64Map(const std::string& text, const std::string& compression = "") {
    const std::string c = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return mapWith(kMapAttributes,
                   kTileset + layerWith("<data encoding=\"base64\"" + c + ">" + text + "</data>"));
}

// The firstgid stands in the map and not in the tileset file, since it depends on where the map
// places the tileset. All four cells use GID 1, so any tileset with at least one tile is enough.
std::string externalMap(const std::string& source) {
    return mapWith(kMapAttributes, R"(<tileset firstgid="1" source=")" + source + R"("/>)" +
                                       layerWith(R"(<data encoding="csv">1,1,1,1</data>)"));
}

// Gives well-formed XML at any depth, as each opening tag gets its closing one. Two levels are
// accepted in a test below and 40 are refused, so the limit lies in between.
std::string nestedGroups(int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<group name=\"g\">";
        close += "</group>";
    }
    return mapWith(kMapAttributes, open + close);
}

// Tileset files held in memory, under their paths relative to the map. A source inside a tileset
// counts from that tileset's folder: "../loop_a.tsx" in "sub/loop_b.tsx" leads back to
// "loop_a.tsx" and closes the cycle. Only the first entry is usable; the others are for refusals.
const std::map<std::string, std::string> kTilesets = {
    {"good.tsx", R"(<tileset name="g" tilewidth="8" tileheight="8" tilecount="4" columns="2">)"
                 R"(<image source="g.png" width="16" height="16"/></tileset>)"},
    {"self.tsx", R"(<tileset source="self.tsx"/>)"},
    {"loop_a.tsx", R"(<tileset source="sub/loop_b.tsx"/>)"},
    {"sub/loop_b.tsx", R"(<tileset source="../loop_a.tsx"/>)"},
    {"broken.tsx", R"(<tileset name="b" tilewidth="8")"},
    {"notileset.tsx", R"(<map/>)"},
};

// Plays the file reader for external tilesets. An unknown path gives no value, which the loader
// has to report as a missing file.
std::optional<std::string> serveTileset(const std::string& path) {
    const auto it = kTilesets.find(path);
    return it == kTilesets.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Collects log lines while a test runs.
class TmxErrorTest : public testing::Test {
  protected:
    // The optional lets the capture begin here and end in TearDown, instead of lasting as long as
    // the fixture object.
    void SetUp() override { _log.emplace(); }
    void TearDown() override { _log.reset(); }

    /// The error lines logged since the test began (or was last cleared).
    std::vector<std::string> errors() const { return _log->messages(mv::LogPriority::Error); }
    // This calls the capture's own reset and keeps it alive, unlike _log.reset() in TearDown,
    // which destroys it; after that errors() must not be called.
    void clearErrors() { _log->reset(); }

  private:
    std::optional<mv::test::LogCapture> _log;
};

// Gives the table of broken maps its meaning: the helpers by themselves yield maps that load, so a
// refusal there comes from the detail a row changes.
TEST_F(TmxErrorTest, TheBuildingBlocksMakeAValidMap) {
    std::string error;
    EXPECT_TRUE(TmxMap::loadFromString(csvMap("1,2,3,4"), kMapPath, serveTileset, &error)) << error;
    // The text has 24 characters with two pads, hence 16 bytes or four tiles, as many as the map
    // needs.
    EXPECT_TRUE(TmxMap::loadFromString(base64Map("AQAAAAEAAAABAAAAAQAAAA=="), kMapPath,
                                       serveTileset, &error))
        << error;
    EXPECT_TRUE(TmxMap::loadFromString(externalMap("good.tsx"), kMapPath, serveTileset, &error))
        << error;
    // The log is not cleared between the loads, so this covers all three.
    EXPECT_TRUE(errors().empty());
}

TEST_F(TmxErrorTest, LayersAndObjectGroupsInsideGroupsAreFound) {
    const std::string xml =
        mapWith(kMapAttributes, kTileset + "<group name=\"outer\"><group name=\"inner\">" +
                                    layerWith(R"(<data encoding="csv">1,2,3,4</data>)") +
                                    R"(<objectgroup name="Objects"><object name="A" x="1" y="2"/>)"
                                    R"(</objectgroup></group></group>)");
    std::string error;
    const auto map = TmxMap::loadFromString(xml, kMapPath, serveTileset, &error);
    // Stops the test on failure, because the lines below dereference the map; the same goes for
    // the two null checks.
    ASSERT_TRUE(map.has_value()) << error;
    ASSERT_NE(map->layerNamed("Ground"), nullptr);
    // Column 1, row 1 is the last of the four cells, filled row by row, so it holds the fourth csv
    // value.
    EXPECT_EQ(map->layerNamed("Ground")->gidAt(1, 1), 4u);
    ASSERT_NE(map->objectGroupNamed("Objects"), nullptr);
    // The y is turned to count from the bottom edge: the map is 2 x 8 = 16 pixels high and the
    // object has y 2, which gives 16 - 2 = 14.
    EXPECT_EQ(map->objectGroupNamed("Objects")->objectNamed("A")->get("y").asString(), "14");
}

// A row of the table. The label also becomes the name of the generated test, so it must stay
// unique after its punctuation and spaces turn into underscores.
struct BrokenMap {
    const char* label;
    std::string xml;
    std::string fault;  // must appear in the message after the file name
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it, a failure would
// show the raw bytes of the struct.
void PrintTo(const BrokenMap& broken, std::ostream* out) {
    *out << broken.label;
}

// Start of the message for faults inside the layer. It has to be defined above the table, as do
// the map and tileset texts: such constants in one source file are set up in order of definition,
// and the rows already join them into strings.
const std::string kGround = "layer \"Ground\": ";

// Indexes in messages start at 0, so "1,x,1,1" fails at tile 1, and the last value of "1,2,3,5" is
// at column 1, row 1. 2147483653 is 0x80000005; its top bit is a flip flag and is left out, so the
// message says GID 5. 4294967296 is one more than 32 bits can hold. 4096 x 2048 makes 8388608
// tiles, too many although each side is within 65535. A tileset of four tiles from 536870911 would
// end at 536870914, past the last GID.
const BrokenMap kBrokenMaps[] = {
    {"bad xml", "<map orientation=\"orthogonal\"", "bad XML"},
    {"no map element", "<tileset/>", "there is no <map> element"},
    {"isometric",
     mapWith(R"(orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8")", ""),
     "orientation \"isometric\" is not supported"},
    {"no orientation", mapWith(R"(width="2" height="2" tilewidth="8" tileheight="8")", ""),
     "missing attribute orientation"},
    {"no width", mapWith(R"(orientation="orthogonal" height="2" tilewidth="8" tileheight="8")", ""),
     "missing attribute width"},
    {"no tile height",
     mapWith(R"(orientation="orthogonal" width="2" height="2" tilewidth="8")", ""),
     "missing attribute tileheight"},
    {"width not a number",
     mapWith(R"(orientation="orthogonal" width="2x" height="2" tilewidth="8" tileheight="8")", ""),
     "attribute width is not a whole number: \"2x\""},
    {"tile width 0",
     mapWith(R"(orientation="orthogonal" width="2" height="2" tilewidth="0" tileheight="8")", ""),
     "attribute tilewidth is 0, must be between 1 and 4096"},
    {"tile height negative",
     mapWith(R"(orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="-8")", ""),
     "attribute tileheight is -8"},
    {"tile too large",
     mapWith(R"(orientation="orthogonal" width="2" height="2" tilewidth="4097" tileheight="8")",
             ""),
     "attribute tilewidth is 4097"},
    {"too many tiles",
     mapWith(R"(orientation="orthogonal" width="4096" height="2048" tilewidth="8" tileheight="8")",
             ""),
     "4096 x 2048 tiles is too large"},
    {"dimension too large",
     mapWith(R"(orientation="orthogonal" width="65536" height="1" tilewidth="8" tileheight="8")",
             ""),
     "attribute width is 65536, must be between 1 and 65535"},
    {"width overflows int",
     mapWith(R"(orientation="orthogonal" width="99999999999999999999" height="1" tilewidth="8" )"
             R"(tileheight="8")",
             ""),
     "attribute width is not a whole number"},
    {"infinite", mapWith(kMapAttributes + R"( infinite="1")", ""),
     "infinite maps are not supported"},
    {"layer size differs",
     mapWith(kMapAttributes, kTileset + R"(<layer name="Ground" width="3" height="2">)"
                                        R"(<data encoding="csv">1,1,1,1,1,1</data></layer>)"),
     kGround + "size 3 x 2 differs from the map's 2 x 2"},
    {"layer without data", mapWith(kMapAttributes, kTileset + layerWith("")),
     "layer \"Ground\" has no <data>"},
    {"csv short", csvMap("1,1,1"), kGround + "data has 3 tiles, expected 4"},
    {"csv long", csvMap("1,1,1,1,1"), kGround + "data has 5 tiles, expected 4"},
    {"csv empty", csvMap(""), kGround + "data has 0 tiles, expected 4"},
    {"csv garbage", csvMap("1,x,1,1"), kGround + "bad csv value at tile 1"},
    {"csv empty field", csvMap("1,,1,1"), kGround + "bad csv value at tile 1"},
    {"csv negative", csvMap("1,-1,1,1"), kGround + "bad csv value at tile 1"},
    {"csv overflow", csvMap("1,1,4294967296,1"), kGround + "csv value at tile 2 is too large"},
    {"csv compressed",
     mapWith(kMapAttributes, kTileset + layerWith(R"(<data encoding="csv" )"
                                                  R"(compression="zlib">)"
                                                  "1,1,1,1</data>")),
     kGround + "csv data cannot be compressed"},
    {"base64 bad character", base64Map("AQAAAAEA#AABAAAAAQAAAA=="), kGround + "bad base64"},
    {"base64 padding inside", base64Map("AQ==AAEAAAABAAAAAQAAAA=="), kGround + "bad base64"},
    {"base64 ragged length", base64Map("AQAAAAEAAAABAAAAAQAAAA="), kGround + "bad base64"},
    {"base64 short", base64Map("AQAAAAEAAAABAAAA"), kGround + "data has 3 tiles, expected 4"},
    {"base64 partial tile", base64Map("BwAAAAE="),
     kGround + "data has 5 bytes, which is not a whole number of 4-byte tiles"},
    {"zlib garbage", base64Map("AAAAAAAAAAA=", "zlib"), kGround + "broken or truncated zlib data"},
    {"gzip garbage", base64Map("AAAAAAAAAAA=", "gzip"), kGround + "broken or truncated gzip data"},
    {"zstd", base64Map("KLUv/QBYAAA=", "zstd"), kGround + "zstd compression is not supported"},
    {"unknown compression", base64Map("AAAA", "lzma"), kGround + "unknown data compression"},
    {"unknown encoding",
     mapWith(kMapAttributes, kTileset + layerWith(R"(<data encoding="hex">00</data>)")),
     kGround + "unknown data encoding \"hex\""},
    {"chunked data",
     mapWith(kMapAttributes,
             kTileset + layerWith(R"(<data encoding="csv"><chunk x="0" y="0" )"
                                  R"(width="2" height="2">1,1,1,1</chunk></data>)")),
     kGround + "chunked data of infinite maps is not supported"},
    {"gid beyond every tileset", csvMap("1,2,3,5"),
     kGround + "GID 5 at column 1, row 1 belongs to no tileset"},
    {"flipped gid beyond every tileset", csvMap("1,2147483653,1,1"),
     kGround + "GID 5 at column 1, row 0 belongs to no tileset"},
    {"gid between tilesets",
     mapWith(kMapAttributes, kTileset +
                                 R"(<tileset firstgid="10" name="u" tilewidth="8" tileheight="8" )"
                                 R"(tilecount="4" columns="2"><image source="u.png"/></tileset>)" +
                                 layerWith(R"(<data encoding="csv">1,7,10,13</data>)")),
     kGround + "GID 7 at column 1, row 0 belongs to no tileset"},
    {"xml tiles short",
     mapWith(kMapAttributes, kTileset + layerWith(R"(<data><tile gid="1"/><tile/></data>)")),
     kGround + "data has 2 tiles, expected 4"},
    {"xml tile gid garbage",
     mapWith(kMapAttributes,
             kTileset + layerWith(R"(<data><tile gid="one"/><tile/><tile/><tile/></data>)")),
     kGround + "attribute gid is not a whole number"},
    {"missing external tileset", externalMap("nowhere.tsx"),
     "external tileset \"nowhere.tsx\" is missing or cannot be read"},
    {"self-including tileset", externalMap("self.tsx"),
     "external tileset \"self.tsx\" refers back to itself"},
    {"tileset cycle", externalMap("loop_a.tsx"),
     "external tileset \"loop_a.tsx\" refers back to itself"},
    {"broken external tileset", externalMap("broken.tsx"),
     "external tileset \"broken.tsx\": bad XML"},
    {"external file without tileset", externalMap("notileset.tsx"),
     "external tileset \"notileset.tsx\": there is no <tileset> element"},
    {"tileset without firstgid",
     mapWith(kMapAttributes, R"(<tileset name="t" tilewidth="8" tileheight="8"/>)"),
     "tileset \"t\": missing attribute firstgid"},
    {"tileset without tile width",
     mapWith(kMapAttributes, R"(<tileset firstgid="1" name="t" tileheight="8"/>)"),
     "tileset \"t\": missing attribute tilewidth"},
    {"tileset without image",
     mapWith(kMapAttributes, R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8"/>)"),
     "tileset \"t\" has no <image>"},
    {"image without source",
     mapWith(kMapAttributes, R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8">)"
                             R"(<image width="8" height="8"/></tileset>)"),
     "tileset \"t\": missing attribute source on <image>"},
    {"tiles without columns",
     mapWith(kMapAttributes, R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" )"
                             R"(tilecount="4" columns="0"><image source="t.png"/></tileset>)"),
     "tileset \"t\" has 4 tiles but no columns"},
    {"tile id outside the tileset",
     mapWith(kMapAttributes,
             R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" )"
             R"(columns="2"><image source="t.png"/><tile id="4"/></tileset>)"),
     "tileset \"t\": tile id 4 is outside the tileset's 4 tiles"},
    {"overlapping tilesets",
     mapWith(kMapAttributes, kTileset +
                                 R"(<tileset firstgid="3" name="u" tilewidth="8" tileheight="8" )"
                                 R"(tilecount="4" columns="2"><image source="u.png"/></tileset>)"),
     "tileset \"u\": firstgid 3 overlaps the GIDs of tileset \"t\""},
    {"tileset past the last gid",
     mapWith(kMapAttributes, R"(<tileset firstgid="536870911" name="t" tilewidth="8" )"
                             R"(tileheight="8" tilecount="4" columns="2"><image source="t.png"/>)"
                             R"(</tileset>)"),
     "tileset \"t\": its GIDs run past 536870911"},
    {"bad int property",
     mapWith(kMapAttributes, R"(<properties><property name="n" type="int" value="ten"/>)"
                             R"(</properties>)"),
     "map: property \"n\" of type int has the value \"ten\""},
    {"bad bool property",
     mapWith(kMapAttributes, R"(<properties><property name="b" type="bool" value="yes"/>)"
                             R"(</properties>)"),
     "map: property \"b\" of type bool has the value \"yes\""},
    {"bad float property",
     mapWith(kMapAttributes,
             kTileset + R"(<layer name="Ground"><properties><property name="f" type="float" )"
                        R"(value="1.5.2"/></properties><data encoding="csv">1,1,1,1</data>)"
                        R"(</layer>)"),
     kGround + "property \"f\" of type float has the value \"1.5.2\""},
    {"nameless property",
     mapWith(kMapAttributes, R"(<properties><property value="1"/></properties>)"),
     "map: a property has no name"},
    {"object x not a number",
     mapWith(kMapAttributes, R"(<objectgroup name="Objects"><object name="A" x="1e" y="0"/>)"
                             R"(</objectgroup>)"),
     "object group \"Objects\": object \"A\": attribute x is not a number: \"1e\""},
    {"object y infinite",
     mapWith(kMapAttributes, R"(<objectgroup name="Objects"><object name="A" x="1" y="inf"/>)"
                             R"(</objectgroup>)"),
     "object group \"Objects\": object \"A\": attribute y is not a number"},
    {"groups nested too deeply", nestedGroups(40), "group \"g\" is nested too deeply"},
    // Tiled writes an object made from a template as little more than the
    // template's name: read as it stands it would be a nameless object at (0, 0).
    {"object made from a template",
     mapWith(kMapAttributes, R"(<objectgroup name="Objects"><object id="3" )"
                             R"(template="spawn.tx" x="64" y="32"/></objectgroup>)"),
     "object group \"Objects\": object \"\": it is made from the template \"spawn.tx\"; "
     "object templates are not supported (detach the object from its template in Tiled)"},
    {"tile object gid beyond every tileset",
     mapWith(kMapAttributes, kTileset + R"(<objectgroup name="Objects"><object name="A" )"
                                        R"(gid="9" x="0" y="0"/></objectgroup>)"),
     "object group \"Objects\": object \"A\": GID 9 belongs to no tileset"},
};

// Takes the log capture from TmxErrorTest and adds a table row as parameter, so every row runs as
// a test of its own with a fresh capture.
class TmxBrokenMapTest : public TmxErrorTest, public testing::WithParamInterface<BrokenMap> {};

// The load must return no map, and the same single message must reach both the caller's error
// string and the log. That rules out a second line for one fault as well as a silent refusal.
TEST_P(TmxBrokenMapTest, IsRefusedWithOneLineNamingFileAndFault) {
    const BrokenMap& broken = GetParam();
    std::string error;
    const auto map = TmxMap::loadFromString(broken.xml, kMapPath, serveTileset, &error);
    EXPECT_FALSE(map.has_value());
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the map's path.
    EXPECT_EQ(error.rfind(kMapPath + ": ", 0), 0u) << error;
    // The fault is looked for anywhere in the message, as a row may give only a part of it.
    EXPECT_NE(error.find(broken.fault), std::string::npos) << error;
    // Has to stop the test when it fails, because the next line reads the first element.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], error);
}

// Makes one test for each row. GoogleTest accepts only letters, digits and underscores in a
// generated name, so "csv short" becomes "csv_short".
INSTANTIATE_TEST_SUITE_P(Table, TmxBrokenMapTest, testing::ValuesIn(kBrokenMaps),
                         [](const testing::TestParamInfo<BrokenMap>& param) {
                             std::string name = param.param.label;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// These cases go through loadFile, so reading from disk is tested too. For the two compressed maps
// the size follows from the layer: 80 bytes are 20 tiles of 4 bytes, and data that inflates to
// more is refused instead of being cut off.
TEST_F(TmxErrorTest, FilesThatMustBeRefused) {
    struct Case {
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"no_such_map.tmx", "cannot read the map file (does not exist)"},
        {"zlib_past_size.tmx",
         "layer \"Background\": zlib data inflates past the declared 80 bytes"},
        {"gzip_past_size.tmx",
         "layer \"Background\": gzip data inflates past the declared 80 bytes"},
    };
    for (const Case& c : cases) {
        // The cases share one capture; without this the second file would find the first one's
        // line as well and the count of 1 would fail.
        clearErrors();
        const std::string path = kDataDir + c.file;
        std::string error;
        EXPECT_FALSE(TmxMap::loadFile(path, &error).has_value()) << c.file;
        // Compares the whole message, while the table above looks only for a part. The path in
        // front is the one handed to loadFile.
        EXPECT_EQ(error, path + ": " + c.fault);
        EXPECT_EQ(errors().size(), 1u) << c.file;
    }
}

// The same map loads in the first test, where serveTileset knows "good.tsx", so only the empty
// resolver can cause the refusal. It has to count as one that finds no file, and the message is
// that of a missing tileset.
TEST_F(TmxErrorTest, WithoutAResolverExternalTilesetsAreMissing) {
    std::string error;
    EXPECT_FALSE(TmxMap::loadFromString(externalMap("good.tsx"), kMapPath, {}, &error));
    EXPECT_NE(error.find("\"good.tsx\" is missing"), std::string::npos) << error;
}

}  // namespace
