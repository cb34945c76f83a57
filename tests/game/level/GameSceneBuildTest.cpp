// Building a level: the scene, sounds and music, hazards, zombie placement,
// and what a broken level does.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "LevelTestFixture.h"
#include "core/audio/AudioEngine.h"
#include "figures/Fire.h"
#include "figures/Water.h"
#include "hud/HudLayer.h"
#include "level/EnemyRoster.h"
#include "screens/HelloWorld.h"
#include "system/Log.h"

namespace {

// Looks at direct children and goes no deeper. The predicate is any callable that takes a node, so
// a caller can test type, place and drawing order in one go.
int childrenOfType(mv::Node* parent, auto predicate) {
    int n = 0;
    for (mv::Node* child : parent->getChildren())
        if (predicate(child))
            ++n;
    return n;
}

}  // namespace

TEST_F(LevelTest, SceneHoldsTheLevelUnderItsTagAndTheDisplayAbove) {
    RunningLevel level = start();
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    EXPECT_EQ(level.level()->getLocalZOrder(), 1);
    // Stops the test here when there is no display, since the next lines dereference it.
    ASSERT_NE(level.hud(), nullptr);
    EXPECT_EQ(level.hud()->getParent(), scene);
    EXPECT_EQ(level.hud()->getLocalZOrder(), 2);
    EXPECT_EQ(level.numCollected(), 0);
    EXPECT_FALSE(level.paused());
    EXPECT_FALSE(level.playerCaught());
    EXPECT_FALSE(level.meta()->isVisible());
    EXPECT_EQ(level.hero()->getID(), Enemy::kHeroType);
    EXPECT_EQ(level.hero()->getLocalZOrder(), 3);
    EXPECT_TRUE(level.level()->isUpdateScheduled());
}

// Uses plain TEST with its own harness because the screen must be portrait, 1080 by 1920. The
// search path and the stored level are set before the scene is created, since building the scene
// reads both.
TEST(GameSceneLayout, PauseButtonIsATenthOfTheScreenHeightWide) {
    mv::test::EngineTestHarness portrait(mv::Size(1080, 1920), 5);
    mv::FileUtils::addSearchPathFront(MORVANTA_TEST_DATA_DIR "/level");
    mv::SettingsStore::shared().setInt(SettingsKeys::kLevel, fixture::kPlayField);
    portrait.run(GameScene::createScene());
    RunningLevel level(RunningLevel::running());
    ASSERT_NE(level.level(), nullptr);
    mv::MenuItemImage* button = level.pauseButton();
    ASSERT_NE(button, nullptr);
    // Content size is the unscaled image size, so it is multiplied by the scale to get the width
    // on screen. A tenth of the height of 1920 is 192.
    EXPECT_NEAR(button->getContentSize().width * button->getScale(), 192.0f, 0.01f);
    EXPECT_FLOAT_EQ(button->getNormalImage()->getGlobalZOrder(), 0.4f);
    EXPECT_FLOAT_EQ(button->getSelectedImage()->getGlobalZOrder(), 0.4f);
    EXPECT_EQ(level.pauseMenu()->getLocalZOrder(), 10);
}

// Reads the recorded preloads and plays by index, so the order of the calls is part of what is
// tested, not just their presence.
TEST_F(LevelTest, SoundsArePreloadedThenTheDeviceWokenThenTheMusicStarted) {
    start();
    const auto& audio = h.audio();
    const char* expected[] = {"audio/coin.wav",
                              "audio/Water.wav",
                              "audio/Guttural Snarl 02.wav",
                              "audio/Gorilla Snarl 02.wav",
                              "audio/fire.wav",
                              "audio/step.wav",
                              "audio/Sword Impact Through Flesh 01.wav",
                              "audio/tank background.mp3"};
    // Must stop the test on failure because the loop indexes the list. More preloads may follow
    // these eight.
    ASSERT_GE(audio.preloads.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NE(audio.preloads[i].find(expected[i]), std::string::npos) << i;
    ASSERT_GE(audio.plays.size(), 2u);
    EXPECT_NE(audio.plays[0].file.find("coin.wav"), std::string::npos);
    // The coin sound at a volume of 0.001 is the play that wakes the device. It must come before
    // the music and must not loop.
    EXPECT_FLOAT_EQ(audio.plays[0].volume, 0.001f);
    EXPECT_FALSE(audio.plays[0].loop);
    EXPECT_NE(audio.plays[1].file.find("tank background.mp3"), std::string::npos);
    EXPECT_TRUE(audio.plays[1].loop);
    EXPECT_FLOAT_EQ(audio.plays[1].volume, 0.4f);
    EXPECT_EQ(backgroundSoundId, audio.plays[1].id);
    // The enter step resumes the fresh play instead of starting a second one.
    EXPECT_EQ(audio.playsOf("tank background.mp3"), 1);
    // Comparing the whole list demands exactly one resume, and that it names the music's own id.
    EXPECT_EQ(audio.resumed, std::vector<int>{backgroundSoundId});
}

TEST_F(LevelTest, WithMusicOffNoMusicIsPlayedAndTheOldIdIsKept) {
    settings().setBool(SettingsKeys::kMusic, false);
    // A marker value set before the level starts. Had the start stored the id of a new play, or
    // reset the id, 42 would be gone at the end.
    backgroundSoundId = 42;
    start();
    EXPECT_EQ(h.audio().playsOf("tank background.mp3"), 0);
    EXPECT_TRUE(h.audio().resumed.empty());
    EXPECT_EQ(backgroundSoundId, 42);
}

TEST_F(LevelTest, HazardTilesGetWaterAndFireDecorations) {
    RunningLevel level = start();
    mv::Node* layer = level.level();
    // The play field has a water tile, a fire tile and one tile that is both.
    auto at = [&](const mv::Vec2& cell) { return level.meta()->getPositionAt(cell); };
    // Counts water by type, exact position, drawing order and anchor together. A decoration that
    // is off in one of these is not counted, so the expected 1 fails.
    auto waterAt = [&](const mv::Vec2& cell) {
        return childrenOfType(layer, [&](mv::Node* n) {
            return dynamic_cast<Water*>(n) && n->getPosition() == at(cell) &&
                   n->getLocalZOrder() == 2 && n->getAnchorPoint() == mv::Vec2(0, 0);
        });
    };
    // Same test for fire, which sits at order 6 and so is drawn above the water at 2 on a tile
    // that has both.
    auto fireAt = [&](const mv::Vec2& cell) {
        return childrenOfType(layer, [&](mv::Node* n) {
            return dynamic_cast<Fire*>(n) && n->getPosition() == at(cell) &&
                   n->getLocalZOrder() == 6 && n->getAnchorPoint() == mv::Vec2(0, 0);
        });
    };
    EXPECT_EQ(waterAt(fixture::kWater), 1);
    EXPECT_EQ(fireAt(fixture::kWater), 0);
    EXPECT_EQ(fireAt(fixture::kFire), 1);
    EXPECT_EQ(waterAt(fixture::kWaterAndFire), 1);
    EXPECT_EQ(fireAt(fixture::kWaterAndFire), 1);
    // The totals over the layer rule out decorations on other tiles: the water tile and the shared
    // tile make two, and likewise for fire.
    EXPECT_EQ(childrenOfType(layer, [](mv::Node* n) { return dynamic_cast<Water*>(n) != nullptr; }),
              2);
    EXPECT_EQ(childrenOfType(layer, [](mv::Node* n) { return dynamic_cast<Fire*>(n) != nullptr; }),
              2);
}

TEST_F(LevelTest, StartCirclesAreGoneAfterTwoSeconds) {
    RunningLevel level = start();
    // The circles are told apart by being sprites at order 2 on the spawn point. Water uses the
    // same order, so it is excluded by type. The lambda counts afresh on each call, before and
    // after the wait.
    auto circles = [&] {
        return childrenOfType(level.level(), [&](mv::Node* n) {
            return n->getLocalZOrder() == 2 && dynamic_cast<mv::Sprite*>(n) &&
                   !dynamic_cast<Water*>(n) && n->getPosition() == fixture::kSpawn;
        });
    };
    EXPECT_EQ(circles(), 2);
    level.clearZombies();  // nobody may end the level meanwhile
    // One zombie is put back at a chosen place, so the list is not empty while the time runs.
    level.setZombies({{1, mv::Vec2(600, 60)}});
    h.advance(2.1);
    EXPECT_EQ(circles(), 0);
}

// The two numbers are kept apart because they can differ: "placed" is how many zombies are put on
// the map, "total" is what the counter viso_priesu must hold.
struct RosterCase {
    int level;
    size_t placed;
    int total;
};
// GoogleTest finds this overload by the argument's type and uses it to name the case in its
// output, instead of printing raw bytes.
void PrintTo(const RosterCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class RosterTest : public LevelTest, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(RosterTest, PlacesTheCumulativeRowsAndCountsTheLevelsZombies) {
    const RosterCase c = GetParam();
    RunningLevel level = start();
    // Starting the level has already placed zombies, so they are removed first. Otherwise the
    // count and the indices below would include them.
    level.clearZombies();
    // A value other than zero, so that the check for 0 below proves that setupEnemies resets the
    // counter.
    sunaikinta_priesu = 3;
    // Called directly with the level number, so levels 0 and 15 reach it as they are. Taken from
    // the settings they would be read as 1 and 14.
    level.level()->setupEnemies(c.level);
    EXPECT_EQ(viso_priesu, c.total);
    EXPECT_EQ(sunaikinta_priesu, 0);
    ASSERT_EQ(level.zombieCount(), c.placed);
    const auto rows = EnemyRoster::rowsForLevel(c.level);
    // Both sizes are asserted before the loop, which indexes the zombies and the rows side by
    // side. Zombie i must come from row i.
    ASSERT_EQ(rows.size(), c.placed);
    for (size_t i = 0; i < c.placed; ++i) {
        EXPECT_EQ(level.zombie(i)->getID(), rows[i].type) << i;
        EXPECT_EQ(level.zombie(i)->getParent(), level.level());
        EXPECT_EQ(level.zombie(i)->getLocalZOrder(), 5);
    }
}

// The total follows 2 * level + 4, while the rows placed stay between 6 and 32. Level 15 therefore
// counts 34 but places 32, and level 0 counts 4 but places 6.
INSTANTIATE_TEST_SUITE_P(Levels, RosterTest,
                         ::testing::Values(RosterCase{1, 6, 6}, RosterCase{3, 10, 10},
                                           RosterCase{14, 32, 32}, RosterCase{15, 32, 34},
                                           RosterCase{0, 6, 4}));

TEST(EnemyRosterTable, FirstRowsAndTheFirstFastZombie) {
    const auto level1 = EnemyRoster::rowsForLevel(1);
    const int types[] = {1, 2, 3, 1, 2, 3};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(level1[i].type, types[i]);
    // Rows are cumulative, so level 3 has ten and index 9 is its last. In the same way index 31 is
    // the last of the 32 rows of level 14.
    const auto level3 = EnemyRoster::rowsForLevel(3);
    EXPECT_STREQ(level3[9].objectName, "Enemyx3Position");
    EXPECT_EQ(level3[9].type, 5);
    EXPECT_STREQ(EnemyRoster::rowsForLevel(14)[31].objectName, "Enemyx14Position");
}

TEST_F(LevelTest, ZombieStandsAtTheCentreOfItsObjectsTile) {
    RunningLevel level = start();
    // "Enemy0Position" lies at (96, 64) on the play field.
    EXPECT_EQ(level.zombie(0)->getID(), 1);
    // The object's corner plus half a tile of 32 each way: 96 + 16 = 112 and 64 + 16 = 80.
    EXPECT_EQ(level.zombie(0)->getPosition(), mv::Vec2(112, 80));
    EXPECT_EQ(level.hero()->getPosition(), fixture::kSpawn);
}

// The parameter is the number of the broken map, which is also stored as the level to play.
class BrokenLevelTest : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(BrokenLevelTest, GoesBackToTheMainMenuWithProgressUntouched) {
    // Values that a reset or a win would change, flushed before the level is built so that they
    // count as earlier progress.
    settings().setInt(SettingsKeys::kCoins, 12);
    settings().setInt(SettingsKeys::kUnlocked, 4);
    settings().setBool(SettingsKeys::kWon, true);
    settings().flush();
    std::vector<std::pair<std::string, std::string>> lines;  // tag, message
    // Installed before the scene is created so that messages from loading are caught. The sink
    // holds a reference to the local list, so it has to be removed before the test ends.
    mv::Log::setSink([&lines](mv::LogPriority, const std::string& tag, const std::string& message) {
        lines.emplace_back(tag, message);
    });
    settings().setInt(SettingsKeys::kLevel, GetParam());
    h.run(GameScene::createScene());
    // A few frames are run before looking at the running scene, which gives the change to the menu
    // time to happen.
    h.step(3);
    mv::Log::setSink({});

    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(RunningLevel::running(), nullptr);
    bool menu = false;
    for (mv::Node* child : running->getChildren())
        menu = menu || dynamic_cast<HelloWorld*>(child) != nullptr;
    EXPECT_TRUE(menu);
    // The map's own checks speak under the map's tag; a file that is no map at all is
    // reported by the map loader.
    const std::string file = "TileMap_" + std::to_string(GetParam()) + ".tmx";
    // Map 9 fails while being loaded, so its line carries the loader's tag. Maps 7 and 8 load and
    // then fail the level's own checks.
    const std::string tag = GetParam() == 9 ? "TmxMap" : "LevelMap";
    bool named = false;
    // One line must have both the right tag and the file name. Other lines may be logged as well.
    for (const auto& [lineTag, message] : lines)
        named = named || (lineTag == tag && message.find(file) != std::string::npos);
    EXPECT_TRUE(named) << "no log line under " << tag << " names " << file;
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 12);
    EXPECT_EQ(settings().getInt(SettingsKeys::kUnlocked), 4);
    EXPECT_TRUE(settings().getBool(SettingsKeys::kWon));
    // The stored level is kept too, so going back to the menu does not replace the number of the
    // broken map.
    EXPECT_EQ(settings().getInt(SettingsKeys::kLevel), GetParam());
}

// 7: no "Meta" layer, 8: no "SpawnPoint", 9: not a map.
INSTANTIATE_TEST_SUITE_P(Maps, BrokenLevelTest, ::testing::Values(7, 8, 9));

// A stored level outside the game (a hand-edited or damaged store) is read as
// the nearest one, with a line, instead of a map that does not exist.
TEST_F(LevelTest, StoredLevelOutsideTheGameIsReadAsTheNearest) {
    // Each pair is the stored number and the level that is really played: above 14 becomes 14,
    // below 1 becomes 1.
    for (const auto& [stored, played] :
         {std::pair{40, 14}, std::pair{15, 14}, std::pair{0, 1}, std::pair{-3, 1}}) {
        SCOPED_TRACE(stored);
        std::vector<std::string> lines;
        mv::Log::setSink([&lines](mv::LogPriority, const std::string&, const std::string& m) {
            lines.push_back(m);
        });
        RunningLevel level = start(stored);
        // Removed before the first assertion that can leave the test, because the sink refers to a
        // list that lives for one round.
        mv::Log::setSink({});
        ASSERT_NE(level.level(), nullptr);
        // The zombie count shows which level was built: 2 * 14 + 4 = 32 for the high values and 2
        // * 1 + 4 = 6 for the low ones.
        EXPECT_EQ(viso_priesu, 2 * played + 4);
        bool named = false;
        for (const std::string& line : lines)
            named = named ||
                    line.find("\"level\" holds " + std::to_string(stored)) != std::string::npos;
        EXPECT_TRUE(named);
        // Each round starts a level of its own, so the director is restarted before the next one.
        restartDirector();
    }
}
