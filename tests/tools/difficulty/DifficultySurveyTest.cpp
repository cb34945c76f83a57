// The difficulty tool on small fixture levels whose answers are known: a hero
// cornered in a corridor is caught by every careless player, zombies behind a
// wall catch nobody, and zombies that see the hero across a moat drown in it,
// none ever nearer than the moat's far edge.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DifficultySurvey.h"
#include "ForkedJobs.h"
#include "LevelTrial.h"
#include "ReplayFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTile = 92;
// Ground, wall, water and coin GIDs of the fixture's two tile sets.
constexpr int kGrass = 1;
constexpr int kWaterTile = 10;
// The second tile set starts at GID 17, so its tile id 0, the wall, is GID 17 and its id 1, the
// water, is GID 18.
constexpr int kMetaWall = 17;
constexpr int kMetaWater = 18;
// Indexed by the layout digit: '0' places Enemy0Position and '5' places Enemyx1Position.
constexpr const char* kZombieObjects[] = {"Enemy0Position", "Enemy00Position", "Enemy1Position",
                                          "Enemy2Position", "Enemy3Position",  "Enemyx1Position"};

// Writes all five properties, true or false, so a tile also states the ones it lacks. Collectable,
// Fire and Spikes are fixed at false, as the layouts hold just walls and water.
std::string metaTile(int id, bool collidable, bool water) {
    auto prop = [](const char* name, bool on) {
        return std::string("<property name=\"") + name + "\" type=\"bool\" value=\"" +
               (on ? "true" : "false") + "\"/>";
    };
    return "<tile id=\"" + std::to_string(id) + "\"><properties>" + prop("Collidable", collidable) +
           prop("Collectable", false) + prop("Water", water) + prop("Fire", false) +
           prop("Spikes", false) + "</properties></tile>\n";
}

// Builds one CSV layer by passing each layout character through gidOf. The width comes from the
// first row, so rows must not be empty and its strings must have equal lengths.
std::string layer(int id, const char* name, const std::vector<std::string>& rows,
                  int (*gidOf)(char)) {
    std::string data;
    for (const std::string& row : rows) {
        for (const char c : row)
            data += std::to_string(gidOf(c)) + ",";
        data += "\n";
    }
    // The data ends in a comma and a newline, so the comma is second from the end: in "1,1," plus
    // newline, five characters long, it is index 3.
    data.erase(data.size() - 2, 1);  // the last comma
    return "<layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"" +
           std::to_string(rows[0].size()) + "\" height=\"" + std::to_string(rows.size()) +
           "\"><data encoding=\"csv\">\n" + data + "</data></layer>\n";
}

// A level 1 map from an ASCII layout: # wall, ~ water, . ground, S the hero,
// 0 to 5 the six zombies of level 1.
std::string fixtureMap(const std::vector<std::string>& rows) {
    std::string objects;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            // Zombie rectangles are placed by their top left corner, the hero's point by the
            // centre of its tile: S in column 6 gives x = 6 * 92 + 46 = 598, while a zombie there
            // would get 552.
            const std::string x = std::to_string(static_cast<int>(c) * kTile);
            const std::string y = std::to_string(static_cast<int>(r) * kTile);
            if (ch == 'S')
                objects += "<object id=\"1\" name=\"SpawnPoint\" x=\"" +
                           std::to_string(static_cast<int>(c) * kTile + kTile / 2) + "\" y=\"" +
                           std::to_string(static_cast<int>(r) * kTile + kTile / 2) +
                           "\"><point/></object>\n";
            else if (ch >= '0' && ch <= '5')
                objects += "<object id=\"" + std::to_string(ch - '0' + 2) + "\" name=\"" +
                           kZombieObjects[ch - '0'] + "\" x=\"" + x + "\" y=\"" + y +
                           "\" width=\"92\" height=\"92\"/>\n";
        }
    }
    // Walls get grass in the background, since walls and water are marked for the game on the Meta
    // layer. These lambdas capture nothing, which lets them convert to the function pointer that
    // layer() takes.
    const auto ground = [](char c) { return c == '~' ? kWaterTile : kGrass; };
    const auto none = [](char) { return 0; };
    const auto meta = [](char c) { return c == '#' ? kMetaWall : c == '~' ? kMetaWater : 0; };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
           std::to_string(rows[0].size()) + "\" height=\"" + std::to_string(rows.size()) +
           "\" tilewidth=\"92\" tileheight=\"92\" infinite=\"0\">\n"
           "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"92\" tileheight=\"92\" "
           "tilecount=\"16\" columns=\"8\"><image source=\"tiles.png\" width=\"736\" "
           "height=\"184\"/></tileset>\n"
           "<tileset firstgid=\"17\" name=\"meta\" tilewidth=\"92\" tileheight=\"92\" "
           "tilecount=\"5\" columns=\"5\"><image source=\"meta_tiles.png\" width=\"460\" "
           "height=\"92\"/>\n" +
           metaTile(0, true, false) + metaTile(1, true, true) + "</tileset>\n" +
           layer(1, "Background", rows, ground) + layer(2, "Foreground", rows, none) +
           layer(3, "Meta", rows, meta) + "<objectgroup id=\"4\" name=\"Objects\">\n" + objects +
           "</objectgroup>\n</map>\n";
}

// Gives each test a temporary folder for its own level 1 map. A test must call writeLevel() before
// it measures or plays, since SetUp() leaves the map folder without a TMX file.
class DifficultySurveyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = mv::test::TempFolder::make("morvanta_difficulty_");
        fs::create_directories(_dir / "maps" / "TileGameResources");
        // The map names its pictures without a folder, so both are linked into the folder the map
        // is written to.
        for (const char* image : {"tiles.png", "meta_tiles.png"})
            fs::create_symlink(fs::path(MORVANTA_ASSETS_DIR) / "TileGameResources" / image,
                               _dir / "maps" / "TileGameResources" / image);
    }
    // Removing the tree deletes the links themselves and leaves the assets they point to.
    void TearDown() override { fs::remove_all(_dir); }

    void writeLevel(const std::vector<std::string>& rows) {
        // The temporary stream is closed at the end of the statement, so the map is written out
        // before a survey or a game reads it.
        std::ofstream(_dir / "maps" / "TileGameResources" / "TileMap_1.tmx") << fixtureMap(rows);
    }

    DifficultySurvey::Config config() const {
        DifficultySurvey::Config c;
        c.assetsDir = MORVANTA_ASSETS_DIR;
        c.overlayDir = (_dir / "maps").string();
        c.workDir = (_dir / "work").string();
        // Three policies with two seeds each make the six runs that the dead end test counts.
        c.seedsPerPolicy = 2;
        c.seconds = 20;
        c.workers = 2;
        return c;
    }

    // Measures level 1, the one level the fixture writes. An error fails the test but the result
    // is still returned, so the caller's own checks run too.
    LevelDifficulty measure(const DifficultySurvey::Config& c) const {
        std::string error;
        const LevelDifficulty d = DifficultySurvey(c).measure(1, error);
        EXPECT_EQ(error, "");
        return d;
    }

    fs::path _dir;
};

// The hero in column 6 has zombies on both sides of a corridor one tile high: 0, 1 and 5 to the
// left, 2, 3 and 4 to the right.
const std::vector<std::string> kCornered = {
    "##############",  //
    "#0.1..S..2.34#",  //
    "#5############",  //
    "##############",
};

const std::vector<std::string> kWalledOff = {
    "##############",  //
    "#......#..0.1#",  //
    "#..S...#.2...#",  //
    "#......#..3..#",  //
    "#......#.4.5.#",  //
    "##############",
};

// Column 4 is water over the full height inside the walls. The hero's centre in column 2 is at x =
// 2 * 92 + 46 = 230 and the water's far edge at 5 * 92 = 460, so 230 pixels or 2.5 tiles lie
// between them.
const std::vector<std::string> kMoat = {
    "###########",  //
    "#...~.0...#",  //
    "#...~..1..#",  //
    "#...~.2...#",  //
    "#.S.~...3.#",  //
    "#...~.4...#",  //
    "#...~..5..#",  //
    "###########",
};

TEST_F(DifficultySurveyTest, EveryCarelessPlayerIsCaughtInADeadEnd) {
    writeLevel(kCornered);
    const LevelDifficulty d = measure(config());
    EXPECT_EQ(d.runs(), 6);
    EXPECT_EQ(d.lostRuns(), 6);
    EXPECT_DOUBLE_EQ(d.lostShare(), 1.0);
    for (const int lost : d.lost)
        EXPECT_EQ(lost, 2);
    EXPECT_FALSE(d.haveReplay);
}

TEST_F(DifficultySurveyTest, ZombiesBehindAWallCatchNobody) {
    writeLevel(kWalledOff);
    const LevelDifficulty d = measure(config());
    EXPECT_EQ(d.lostRuns(), 0);
    EXPECT_EQ(d.wonByChance, 0);
    EXPECT_DOUBLE_EQ(d.lostShare(), 0.0);
}

// A game setup on the fixture's maps with its own settings folder.
GameRunner::Setup setupIn(const DifficultySurvey::Config& c, const fs::path& data) {
    GameRunner::Setup setup;
    setup.assetsDir = c.assetsDir;
    setup.overlayDir = c.overlayDir;
    setup.dataDir = data.string();
    fs::create_directories(setup.dataDir);
    return setup;
}

TEST_F(DifficultySurveyTest, TheSameSeedPlaysTheSameRun) {
    writeLevel(kCornered);
    const GameRunner::Setup setup = setupIn(config(), _dir / "data");
    // Each play needs a process of its own; the survey's jobs give it one.
    std::vector<std::function<NaiveOutcome()>> jobs;
    for (int i = 0; i < 2; ++i)
        jobs.emplace_back([setup] {
            return LevelTrial::playNaive(setup, NaivePolicy::Kind::RandomTaps, 7, 1200);
        });
    const std::vector<NaiveOutcome> runs = ForkedJobs<NaiveOutcome>::run(jobs, 2, NaiveOutcome{});
    // Without a loss both runs could simply stop at the limit of 1200 frames, and equal counts
    // would prove nothing.
    ASSERT_TRUE(runs[0].lost);
    EXPECT_EQ(runs[0].frames, runs[1].frames);
    EXPECT_GT(runs[0].frames, 1u);
}

TEST_F(DifficultySurveyTest, ACarelessPlayerWhoIsNotCaughtPlaysToTheTimeLimit) {
    writeLevel(kWalledOff);
    const GameRunner::Setup setup = setupIn(config(), _dir / "data");
    const std::vector<std::function<NaiveOutcome()>> jobs{
        [setup] { return LevelTrial::playNaive(setup, NaivePolicy::Kind::TowardZombie, 5, 900); }};
    const NaiveOutcome run = ForkedJobs<NaiveOutcome>::run(jobs, 1, NaiveOutcome{}).front();
    EXPECT_FALSE(run.lost);
    EXPECT_FALSE(run.won);
    EXPECT_EQ(run.frames, 900u);
}

TEST_F(DifficultySurveyTest, AWinAcrossAMoatKeepsTheZombiesAtItsFarEdge) {
    writeLevel(kMoat);
    // No taps: the zombies see the hero across the water and drown in it.
    fs::create_directories(_dir / "replays");
    // The header gives frame 0 for the win, so the winFrame above 0 expected below cannot be a
    // copy of it and has to come from playing the level.
    std::ofstream(_dir / "replays" / "level_1.replay")
        << "# level 1\n# seed 3\n# window 1280x720\n# won-at-frame 0\n2000 quit\n";
    DifficultySurvey::Config c = config();
    c.replaysDir = (_dir / "replays").string();
    const LevelDifficulty d = measure(c);
    EXPECT_EQ(d.lostRuns(), 0);
    ASSERT_TRUE(d.haveReplay);
    EXPECT_TRUE(d.replay.won);
    EXPECT_GT(d.replay.winFrame, 0u);
    // The hero stands 2.5 tiles from the water's far edge, where a zombie dies.
    EXPECT_NEAR(d.replay.closestTiles, 2.5f, 0.05f);
}

TEST(ReplayFileTest, ReadsTheHeaderAndTheTaps) {
    std::string error;
    // The comment without a known key and the blank line are skipped, and the quit line adds no
    // tap, so two taps remain.
    const auto replay = ReplayFile::parse(
        "# a comment\n# level 4\n# seed 9\n# window 1280x720\n# won-at-frame 77\n"
        "1 tap 10 20\n\n5 tap 30 40\n90 quit\n",
        error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->level, 4);
    EXPECT_EQ(replay->seed, 9u);
    EXPECT_EQ(replay->width, 1280);
    EXPECT_EQ(replay->height, 720);
    EXPECT_EQ(replay->wonAtFrame, 77u);
    ASSERT_EQ(replay->taps.size(), 2u);
    EXPECT_EQ(replay->taps[1].frame, 5u);
    EXPECT_EQ(replay->taps[1].x, 30);
    EXPECT_EQ(replay->taps[1].y, 40);
}

TEST(ReplayFileTest, RefusesBrokenScriptsNamingTheFault) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"# level 1\n# window 1280x720\n7 tap 10\n", "line 3"},
        {"# level 1\n# window 1280x720\nseven tap 1 2\n", "line 3"},
        {"# level 1\n# window 1280 720\n", "line 2"},
        {"# window 1280x720\n1 tap 1 2\n", "lacks the level"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ReplayFile::load("/nonexistent/level_1.replay", error));
    EXPECT_NE(error.find("/nonexistent/level_1.replay"), std::string::npos);
}

TEST(DifficultyTableTest, ARowShowsTheShareEachPolicyAndTheMargin) {
    LevelDifficulty d;
    d.level = 3;
    d.runsPerPolicy = 4;
    // 1 + 2 + 3 losses out of 3 * 4 runs are the 6/12 and 50 % of the expected row. Frame 630 at
    // 60 frames a second is its 10.5 s.
    d.lost = {1, 2, 3};
    d.haveReplay = true;
    d.replay.won = true;
    d.replay.winFrame = 630;
    d.replay.closestTiles = 1.234f;
    EXPECT_EQ(DifficultySurvey::tableRow(d),
              "| 3 | 50 % (6/12) | 1/4 | 2/4 | 3/4 | 10.5 s | 1.23 tiles |\n");
    // A replay that does not win is flagged even though its winFrame and distance are still filled
    // in.
    d.replay.won = false;
    EXPECT_NE(DifficultySurvey::tableRow(d).find("REPLAY LOSES"), std::string::npos);
}

}  // namespace
