// The level checker must pass a sound map and catch each kind of broken map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "TempFolder.h"

namespace morvanta::tools {
namespace {

constexpr int kTile = 92;
// A slot's position here is its index in LevelChecker::roster(): '0' is entry 0, 'A' entry 10 and
// 'B' entry 11.
const std::string kSlots = "0123456789AB";

// How a fixture map deviates from the one its layout describes.
struct FixtureChanges {
    // An empty name, like an empty optional or a zero shift below, leaves the fixture as its
    // layout describes it.
    std::string missingLayer{};
    std::string missingProperty{};  // dropped from the water tile
    std::string missingObject{};
    std::optional<std::pair<int, int>> spawnTile{};  // overrides the layout's "S"
    float spawnShiftX = 0.0f;
    // The default is the null character, which no layout contains, so it matches no cell.
    char wallUnderSlot = 0;   // this zombie slot gets a wall on the meta layer
    char coinUnderSlot = 0;   // this zombie slot gets a coin on the meta layer
    bool unpadded = false;    // keep the layout's own size
    std::string stackedOn{};  // this object stands on zombie 0's tile
    std::optional<std::pair<int, int>> strayCoinPicture{};  // a coin drawn without its meta tile
    std::optional<std::pair<int, int>> emptyBackground{};   // a tile without background
    int mapTileSize = kTile;                                // the map's tile size
    float zombieShiftX = 0.0f;                              // zombie 0 moved off its tile's corner
};

// Meta GIDs of the fixture tileset.
int metaGid(char cell) {
    // The tile set's first GID is 1, so tile id 0, the wall, is GID 1 and id 4, the coin, is GID
    // 5. Characters not listed, such as ground, S and the zombie slots, give 0, which means no
    // tile.
    static const std::map<char, int> gids{{'#', 1}, {'~', 2}, {'^', 3}, {'*', 4}, {'c', 5}};
    const auto it = gids.find(cell);
    return it == gids.end() ? 0 : it->second;
}

// Writes one tile's flags: true for the names in trueOnes, false for the others, and nothing at
// all for the one named by missing, which is not the same as writing false.
std::string tileProperties(int id, const std::vector<std::string>& trueOnes,
                           const std::string& missing) {
    std::string xml = "<tile id=\"" + std::to_string(id) + "\"><properties>";
    for (const char* name : {"Collidable", "Collectable", "Water", "Fire", "Spikes"}) {
        if (name == missing) {
            continue;
        }
        const bool on = std::find(trueOnes.begin(), trueOnes.end(), name) != trueOnes.end();
        xml += std::string("<property name=\"") + name + "\" type=\"bool\" value=\"" +
               (on ? "true" : "false") + "\"/>";
    }
    return xml + "</properties></tile>";
}

// The GID a layer holds at a cell: the meta tile, a coin picture where the
// meta layer has a coin, or the background's one ground picture.
int layerGid(const std::string& name, char shown, std::pair<int, int> at,
             const FixtureChanges& changes) {
    if (name == "Meta")
        return metaGid(shown);
    // A position never equals an empty optional, so without a stray coin the pictures follow the
    // meta layer.
    if (name == "Foreground")
        return shown == 'c' || at == changes.strayCoinPicture ? 1 : 0;
    return at == changes.emptyBackground ? 0 : 1;
}

std::string layerXml(const std::string& name, const std::vector<std::string>& rows,
                     const FixtureChanges& changes) {
    // The first row sets the width, so no other row may be shorter. padded() evens the rows out,
    // but a layout left unpadded must already be rectangular.
    const std::size_t width = rows[0].size();
    std::string csv;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const char cell = rows[r][c];
            // The swap touches the layers alone. objectsXml() still reads the slot's own character
            // from the layout, so the zombie stays and now stands on a wall or a coin.
            const char shown = cell == changes.wallUnderSlot   ? '#'
                               : cell == changes.coinUnderSlot ? 'c'
                                                               : cell;
            const std::pair<int, int> at{static_cast<int>(c), static_cast<int>(r)};
            csv += std::to_string(layerGid(name, shown, at, changes)) + ",";
        }
    }
    csv.pop_back();
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(rows.size()) + "\"><data encoding=\"csv\">" + csv + "</data></layer>";
}

// Turns the layout's S and slot characters into map objects in pixel coordinates. Zombie names
// come from the checker's own roster, so the two agree on which slot bears which name.
std::string objectsXml(const std::vector<std::string>& rows, const FixtureChanges& changes) {
    std::string xml = "<objectgroup name=\"Objects\">";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char cell = rows[r][c];
            const auto slot = kSlots.find(cell);
            std::string x = std::to_string(static_cast<int>(c) * kTile);
            std::string y = std::to_string(static_cast<int>(r) * kTile);
            if (cell == 'S' && !changes.spawnTile) {
                // For S in column 1 and a shift of -30 this is 92 + 46 - 30 = 108, which leaves
                // the centre 16 pixels from the wall that ends at 92.
                const float cx = static_cast<float>(c) * kTile + kTile / 2 + changes.spawnShiftX;
                xml += "<object name=\"SpawnPoint\" x=\"" + std::to_string(cx) + "\" y=\"" +
                       std::to_string(static_cast<int>(r) * kTile + kTile / 2) +
                       "\"><point/></object>";
            }
            // An empty name marks a cell that is no zombie slot. It has to be ruled out below,
            // because stackedOn is empty by default too and would compare equal.
            const std::string name =
                slot == std::string::npos ? "" : LevelChecker::roster()[slot].objectName;
            if (!name.empty() && name == changes.stackedOn) {
                // Finds the tile of zombie 0 and takes over its corner. In kTinyLevel1
                // Enemy00Position moves from (2, 2) to (1, 2), so its x drops from 184 to 92.
                for (std::size_t r0 = 0; r0 < rows.size(); ++r0) {
                    const auto c0 = rows[r0].find('0');
                    if (c0 != std::string::npos) {
                        x = std::to_string(static_cast<int>(c0) * kTile);
                        y = std::to_string(static_cast<int>(r0) * kTile);
                    }
                }
            }
            if (cell == '0' && changes.zombieShiftX != 0.0f) {
                // In kSoundLevel1 zombie 0 is in column 8, so a shift of 10 gives x = 8 * 92 + 10
                // = 746, between two tile corners.
                x = std::to_string(static_cast<float>(c) * kTile + changes.zombieShiftX);
            }
            if (!name.empty() && name != changes.missingObject) {
                xml += "<object name=\"" + name + "\" x=\"" + x + "\" y=\"" + y +
                       "\" width=\"92\" height=\"92\"/>";
            }
        }
    }
    if (changes.spawnTile) {
        xml += "<object name=\"SpawnPoint\" x=\"" +
               std::to_string(changes.spawnTile->first * kTile + kTile / 2) + "\" y=\"" +
               std::to_string(changes.spawnTile->second * kTile + kTile / 2) +
               "\"><point/></object>";
    }
    return xml + "</objectgroup>";
}

// Walls to the right and below bring a small layout up to the smallest map size.
std::vector<std::string> padded(std::vector<std::string> rows, const FixtureChanges& changes) {
    if (changes.unpadded) {
        return rows;
    }
    // A layout that is already wider or higher keeps its own size. The smallest map is 26 x 12
    // tiles, so kSoundLevel1 grows from 15 x 5 by eleven columns and seven rows of wall.
    const std::size_t width = std::max<std::size_t>(rows[0].size(), LevelChecker::kMinWidth);
    for (auto& row : rows) {
        row.resize(width, '#');
    }
    rows.resize(std::max<std::size_t>(rows.size(), LevelChecker::kMinHeight),
                std::string(width, '#'));
    return rows;
}

// Composes the whole map: one embedded tile set, then the layers, then the objects. Header, layers
// and objects are all built from the padded rows, so they agree on the size.
std::string fixtureXml(const std::vector<std::string>& layout, const FixtureChanges& changes) {
    const std::vector<std::string> rows = padded(layout, changes);
    // mapTileSize changes just the map's header; the tile set and the object coordinates stay at
    // 92.
    std::string xml = "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"" +
                      std::to_string(rows[0].size()) + "\" height=\"" +
                      std::to_string(rows.size()) + "\" tilewidth=\"" +
                      std::to_string(changes.mapTileSize) + "\" tileheight=\"" +
                      std::to_string(changes.mapTileSize) +
                      "\">"
                      "<tileset firstgid=\"1\" name=\"meta\" tilewidth=\"92\" tileheight=\"92\" "
                      "tilecount=\"5\" columns=\"5\"><image source=\"meta.png\" width=\"460\" "
                      "height=\"92\"/>";
    xml += tileProperties(0, {"Collidable"}, "");
    // This is the one tile that can lose a property. The checker's message calls it GID 2, its id
    // 1 plus the first GID 1.
    xml += tileProperties(1, {"Collidable", "Water"}, changes.missingProperty);
    xml += tileProperties(2, {"Collidable", "Fire"}, "");
    xml += tileProperties(3, {"Collidable", "Spikes"}, "");
    xml += tileProperties(4, {"Collectable"}, "");
    xml += "</tileset>";
    for (const char* name : {"Background", "Foreground", "Meta"}) {
        if (name != changes.missingLayer) {
            xml += layerXml(name, rows, changes);
        }
    }
    return xml + objectsXml(rows, changes) + "</map>";
}

struct CheckerCase {
    const char* label;
    int level;
    std::vector<std::string> rows;
    FixtureChanges changes;
    const char* expectedFault;  // empty: the map must pass
};

// A map that keeps every rule: the zombies stand out of notice of the start,
// and each can be led across the water toward the hero.
const std::vector<std::string> kSoundLevel1 = {
    "###############", "#S.c..........#", "#.......~~~~~~#", "#.......012345#", "###############",
};

// The zombies right beside the start: a map for the cases about one other
// fault, whose reports name its tiles.
const std::vector<std::string> kTinyLevel1 = {
    "########",
    "#S.c..~#",
    "#012345#",
    "########",
};

// Positions in the messages are column and row, counted from 0. In the unreachable coin's layout
// the c at (7, 1) has water to its left and walls above, below and to the right. On level 4 water
// alone leaves zombie kind 4 without a deadly hazard, while the passing layout for that level uses
// fire. The open edge is on the left because padded() adds walls to the right and below, which
// would close a gap there.
const std::vector<CheckerCase> kCases = {
    {"sound map passes", 1, kSoundLevel1, {}, ""},
    {"missing layer", 1, kTinyLevel1, {.missingLayer = "Foreground"}, "no layer \"Foreground\""},
    {"missing meta property",
     1,
     kTinyLevel1,
     {.missingProperty = "Spikes"},
     "meta GID 2 lacks \"Spikes\""},
    {"spawn on a wall",
     1,
     kTinyLevel1,
     {.spawnTile = std::pair{0, 0}},
     "SpawnPoint stands on a wall"},
    {"hero box touches a wall",
     1,
     kTinyLevel1,
     {.spawnShiftX = -30.0f},
     "the hero's box touches a wall"},
    {"missing zombie object",
     1,
     kTinyLevel1,
     {.missingObject = "Enemy3Position"},
     "no object \"Enemy3Position\""},
    {"zombie on a wall",
     1,
     kTinyLevel1,
     {.wallUnderSlot = '5'},
     "Enemyx1Position stands on a collidable tile"},
    {"unreachable coin",
     1,
     {"#########", "#S....~c#", "#012345##", "#########"},
     {},
     "the coin at (7, 1) cannot be reached"},
    {"no reachable hazard",
     1,
     {"########", "#S.c...#", "#012345#", "########", "#~######", "########"},
     {},
     "the hero cannot reach any hazard"},
    {"swimmer level with only water",
     4,
     {"##############", "#S..........~#", "#0123456789AB#", "##############"},
     {},
     "no hazard can kill zombie kind 4"},
    {"map smaller than a phone screen",
     1,
     kTinyLevel1,
     {.unpadded = true},
     "the map is 8 x 4 tiles, smaller than 26 x 12"},
    {"zombie penned off the hero's ground",
     1,
     {"##########", "#S.c..~..#", "#01234#5.#", "##########"},
     {},
     "Enemyx1Position at (7, 2) is penned off the hero's ground"},
    {"zombie penned behind a hazard",
     1,
     {"##########", "#S.c.~...#", "#01234~5.#", "##########"},
     {},
     "Enemyx1Position at (7, 2) is penned off the hero's ground"},
    {"zombie on a coin",
     1,
     kTinyLevel1,
     {.coinUnderSlot = '3'},
     "Enemy2Position stands on a coin at (4, 2)"},
    {"spawn on a coin",
     1,
     kTinyLevel1,
     {.spawnTile = std::pair{3, 1}},
     "SpawnPoint stands on a coin at (3, 1)"},
    {"two zombies on one tile",
     1,
     kTinyLevel1,
     {.stackedOn = "Enemy00Position"},
     "Enemy00Position shares its tile (1, 2) with Enemy0Position"},
    {"swimmer level with fire passes",
     4,
     {"#####################", "#S..................#", "#.......^^^^^^^^^^^^#",
      "#.......0123456789AB#", "#####################"},
     {},
     ""},
    {"zombie within notice of the start",
     1,
     kTinyLevel1,
     {},
     "Enemy0Position at (1, 2) is within 5 tiles of the start (1, 1)"},
    {"zombie that cannot be lured into a hazard",
     1,
     {"###############", "#S.c.........~#", "#.......#######", "#.......012345#",
      "###############"},
     {},
     "Enemy0Position (kind 1) at (8, 3) cannot be lured into a hazard that kills it"},
    {"open map edge",
     1,
     {"###############", ".S.c..........#", "#.......~~~~~~#", "#.......012345#",
      "###############"},
     {},
     "the map's edge is open at (0, 1)"},
    {"coin drawn without its meta tile",
     1,
     kSoundLevel1,
     {.strayCoinPicture = std::pair{5, 1}},
     "the foreground and the meta layer disagree about a coin at (5, 1)"},
    {"empty background",
     1,
     kSoundLevel1,
     {.emptyBackground = std::pair{2, 1}},
     "the background is empty at (2, 1)"},
    {"tiles of another size",
     1,
     kSoundLevel1,
     {.mapTileSize = 64},
     "the tiles are 64 x 64 pixels, not 92 x 92"},
    {"zombie off its tile's corner",
     1,
     kSoundLevel1,
     {.zombieShiftX = 10.0f},
     "Enemy0Position is not a rectangle of one tile on a whole tile"},
};

// Names a case by its label in test output.
void PrintTo(const CheckerCase& c, std::ostream* out) {
    *out << c.label;
}

class LevelCheckerCaseTest : public ::testing::TestWithParam<CheckerCase> {};

// Builds the row's map, parses it from memory and runs the checker on it. The expected text must
// be among the faults, but others may stand beside it: kTinyLevel1 has its zombies too close to
// the start in addition to whatever fault a row sets up.
TEST_P(LevelCheckerCaseTest, FindsExactlyTheExpectedFault) {
    const CheckerCase& c = GetParam();
    std::string error;
    // The callback answers any name with an empty optional; the fixture embeds its tile set, so
    // parsing needs no second file.
    const auto map = mv::TmxMap::loadFromString(
        fixtureXml(c.rows, c.changes), "fixture.tmx",
        [](const std::string&) { return std::optional<std::string>(); }, &error);
    ASSERT_TRUE(map.has_value()) << error;
    const LevelReport report = LevelChecker().check(*map, c.level, "fixture.tmx");
    // An empty text would be found in any fault, so the rows for sound maps are decided here and
    // return before the search.
    if (std::string(c.expectedFault).empty()) {
        EXPECT_TRUE(report.ok()) << report.line();
        return;
    }
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.hasFaultContaining(c.expectedFault)) << report.line();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LevelCheckerCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores, so two labels that differ just in punctuation would
                             // clash. "zombie off its tile's corner" becomes
                             // zombie_off_its_tile_s_corner.
                             std::string name = param.param.label;
                             for (char& ch : name) {
                                 // The cast matters because isalnum() is undefined for negative
                                 // char values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// Pins the summary line word for word. The size is that of the padded map, not the layout's 15 x
// 5, and water is the one hazard listed because the layout holds no ^ or *.
TEST(LevelCheckerTest, SoundMapSummaryLine) {
    const auto map =
        mv::TmxMap::loadFromString(fixtureXml(kSoundLevel1, {}), "fixture.tmx",
                                   [](const std::string&) { return std::optional<std::string>(); });
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(LevelChecker().check(*map, 1, "TileMap_1.tmx").line(),
              "TileMap_1.tmx: ok, 26\u00d712 tiles, 6 zombies, 1 coins, hazards: water");
}

TEST(LevelCheckerTest, MissingFileIsAFault) {
    const LevelReport report = LevelChecker().checkFile("/nonexistent/assets", 3);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.hasFaultContaining("does not load")) << report.line();
}

// Read from a file, a map's tileset pictures must be there beside it.
TEST(LevelCheckerTest, AMissingTilesetPictureIsAFaultOfTheFile) {
    mv::test::TempFolder assets("morvanta-levelcheck-");
    assets.write("TileGameResources/TileMap_1.tmx", fixtureXml(kSoundLevel1, {}));
    LevelReport report = LevelChecker().checkFile(assets.path().string(), 1);
    EXPECT_TRUE(
        report.hasFaultContaining("the picture \"meta.png\" of tileset \"meta\" is missing"))
        << report.line();
    // Plain text is enough to clear the fault, so this check asks whether the picture is there and
    // does not decode it.
    assets.write("TileGameResources/meta.png", "a picture");
    report = LevelChecker().checkFile(assets.path().string(), 1);
    EXPECT_TRUE(report.ok()) << report.line();
}

TEST(LevelCheckerTest, ZombieCountsFollowTheRoster) {
    // The first three rows fit 4 + 2 * level: 6, 10 and 32. Level 20 stays at 32 instead of
    // reaching 44, and level 0 gets the 6 of level 1.
    const std::vector<std::pair<int, int>> table{{1, 6}, {3, 10}, {14, 32}, {20, 32}, {0, 6}};
    for (const auto& [level, count] : table) {
        EXPECT_EQ(LevelChecker::zombieCount(level), count) << "level " << level;
    }
}

}  // namespace
}  // namespace morvanta::tools
