// Files broken or missing as a player or a level designer may meet them: a
// missing picture or sound, a faulty level map, a language file that is not
// UTF-8, a corrupt settings file. Each gives a log line naming the file, the
// game goes on (or returns to a menu), nothing crashes and no progress is lost.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <optional>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "EngineTestHarness.h"
#include "LogCapture.h"
#include "SceneProbe.h"
#include "SoakActivity.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/menus/MenuItemLabel.h"
#include "core/nodes/Label.h"
#include "core/nodes/Scene.h"
#include "core/render/TextureCache.h"
#include "level/GameScene.h"
#include "platform/LocalizedString.h"
#include "platform/RewardEntry.h"
#include "screens/HelloWorld.h"
#include "screens/SetupScene.h"
#include "sdl/SdlAudioDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/JavaBridge.h"
#include "system/Log.h"

namespace {

using morvanta::soak::SceneProbe;

/// How far into the game a case goes after the launch.
enum class Visit {
    MainMenu,     // the main menu only
    EveryScreen,  // level select, shop, a won level 1 and its result, back to the main menu
    WonLevel,     // level 1, won, and its result screen
    BrokenLevel,  // level 1, which cannot be played: back to the main menu
    OfferPanel,   // the shop with its rewarded-video offer open
};

/// Progress stored before each case.
constexpr int kCoins = 37;
// Compared after a run only where the coins are expected to survive; a case that ends with 0 coins
// skips this check.
constexpr int kUnlocked = 5;

// One row of the table below. The last two fields have defaults, so most rows leave them out. The
// fields are filled in order, so a row that sets `realAudio` has to spell out `coins` as well.
struct Case {
    const char* name;
    /// Breaks one file: an asset of the copy, or the settings in the data folder.
    std::function<void(const AssetFolder& assets, const std::filesystem::path& data)> breakIt;
    /// A text that the log line names (the file).
    const char* logged;
    // Has to agree with `screens`: the launch and each stop of the visit add one entry, and the
    // two lists are compared as a whole.
    Visit visit;
    /// The screens seen on the way, in order.
    std::vector<std::string> screens;
    /// Coins after the case: the stored ones, or 0 when the progress could not be recovered.
    int coins = kCoins;
    /// Play through SDL_mixer (dummy driver), which reports sounds it cannot load.
    bool realAudio = false;
};

// Replaces every match, and `by` may refer to groups of the pattern as $1, $2. A pattern that
// matches nothing gives the text back unchanged, so the asset would stay intact and the case would
// fail for want of a log line.
std::string replaced(const std::string& text, const std::string& pattern, const std::string& by) {
    return std::regex_replace(text, std::regex(pattern), by);
}

// Reads the whole asset, passes it through `edit` and writes the result over the same file of the
// copy.
void editAsset(const AssetFolder& assets, const std::string& name,
               const std::function<std::string(const std::string&)>& edit) {
    assets.write(name, edit(assets.read(name)));
}

const char* const kMap1 = "TileGameResources/TileMap_1.tmx";

/// The first bytes of a PNG file that declares `width` x `height` pixels; no
/// picture data follows.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is given because the text holds zero bytes: without the 16, the string would end
    // at the first of them and lose the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers are big-endian, so the highest byte goes first: 20000 is 0x4E20 and becomes the
    // bytes 00 00 4E 20.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    // The length 5 again keeps the zero bytes at the end. The 64 filler bytes stand where the
    // checksum and the picture data would follow, so the declared size is all that a reader can
    // learn.
    return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(64, '\x55');
}

/// Level 1 grown to 64 x 40 tiles with water on every meta tile: 2560 water sprites.
std::string floodedMap(const std::string& map) {
    std::string cells;
    // One cell for each tile of the 64 x 40 map, the first without a comma. The count has to match
    // the new size, or the map would be refused for its tile data and not for its water. 2560 is
    // above the 2048 that the expected log line names.
    for (int i = 0; i < 64 * 40; ++i)
        cells += i == 0 ? "18" : ",18";
    // The map's and the layers' sizes, whatever level 1's own size is.
    const std::string grown =
        replaced(map, "(<(map|layer)[^>]*) width=\"[0-9]+\" height=\"[0-9]+\"",
                 "$1 width=\"64\" height=\"40\"");
    // The pattern fits the data of each CSV layer, so they all get the new cells and keep matching
    // the new size. The line break after $1 is needed: the cells begin with a digit, and "$118"
    // would be read as a reference to another group.
    return replaced(grown, "(<data encoding=\"csv\">)[^<]*", "$1\n" + cells + "\n");
}

/// Level 1 with the properties of its meta tiles taken away.
std::string metaWithoutProperties(const std::string& map) {
    // The search is case-sensitive and finds the tileset "meta", not the layer "Meta". Both this
    // text and the closing tag after it must be in the map; if either is missing, a substr below
    // throws std::out_of_range.
    const size_t from = map.find("name=\"meta\"");
    const size_t to = map.find("</tileset>", from);
    const std::string tileset = map.substr(from, to - from);
    // Only the cut-out tileset is edited, so properties elsewhere in the map stay. The lazy `*?`
    // ends each match at the nearest closing tag; a greedy one would also swallow the tiles
    // between the first and the last block.
    return map.substr(0, from) + replaced(tileset, "<properties>[^]*?</properties>", "") +
           map.substr(to);
}

// The table is built on the first call and lives until the program ends, which lets BadFileRun
// keep a plain reference to its row.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"missing play button image",
         [](const AssetFolder& a, const auto&) { a.remove("play1.png"); },
         "play1.png",
         Visit::EveryScreen,
         {"main menu", "level select", "main menu", "shop", "main menu", "level 1", "result",
          "main menu"}},
        {"missing zombie head image",
         [](const AssetFolder& a, const auto&) { a.remove("TileGameResources/zombie3_head.png"); },
         "zombie3_head.png",
         Visit::WonLevel,
         {"main menu", "level 1", "result"}},
        {"missing background picture",
         [](const AssetFolder& a, const auto&) { a.remove("background.jpg"); },
         "background.jpg",
         Visit::EveryScreen,
         {"main menu", "level select", "main menu", "shop", "main menu", "level 1", "result",
          "main menu"}},
        {"missing coin sound",
         [](const AssetFolder& a, const auto&) { a.remove("audio/coin.wav"); },
         "coin.wav",
         Visit::WonLevel,
         {"main menu", "level 1", "result"},
         kCoins,
         true},
        {"missing level music",
         [](const AssetFolder& a, const auto&) { a.remove("audio/tank background.mp3"); },
         "tank background.mp3",
         Visit::WonLevel,
         {"main menu", "level 1", "result"},
         kCoins,
         true},
        {"level map that is not XML",
         [](const AssetFolder& a, const auto&) {
             // The first half of the text breaks off before the closing tags, so the XML is not
             // well-formed.
             editAsset(a, kMap1, [](const std::string& s) { return s.substr(0, s.size() / 2); });
         },
         "TileMap_1.tmx",
         Visit::BrokenLevel,
         {"main menu", "main menu"}},
        {"level map without a Meta layer",
         [](const AssetFolder& a, const auto&) {
             editAsset(a, kMap1, [](const std::string& s) {
                 // The map stays well-formed XML with all its tile data; just the name that the
                 // layer is looked up by is gone.
                 return replaced(s, "name=\"Meta\"", "name=\"M\"");
             });
         },
         "TileMap_1.tmx",
         Visit::BrokenLevel,
         {"main menu", "main menu"}},
        {"level map with too little tile data",
         [](const AssetFolder& a, const auto&) {
             editAsset(a, kMap1, [](const std::string& s) {
                 // Three cells in place of the full grid, in the Background layer alone; the other
                 // layers keep their data. As in floodedMap, the line break keeps the digit 1 from
                 // joining the $1.
                 return replaced(s, "(name=\"Background\"[^>]*>\\s*<data encoding=\"csv\">)[^<]*",
                                 "$1\n1,2,3\n");
             });
         },
         "TileMap_1.tmx",
         Visit::BrokenLevel,
         {"main menu", "main menu"}},
        {"picture that declares 20000 x 20000 pixels",
         [](const AssetFolder& a, const auto&) { a.write("play1.png", pngHeader(20000, 20000)); },
         "play1.png: declares 20000 x 20000 pixels, more than the 8192 a side may have",
         Visit::MainMenu,
         {"main menu"}},
        {"folder in the place of a picture",
         [](const AssetFolder& a, const auto&) {
             // The file has to go first, because a folder cannot be created under a name that a
             // file still holds.
             a.remove("play1.png");
             std::filesystem::create_directory(a.path("play1.png"));
         },
         "play1.png: is a folder, not a file",
         Visit::MainMenu,
         {"main menu"}},
        {"level map with more water than a level may have",
         [](const AssetFolder& a, const auto&) { editAsset(a, kMap1, floodedMap); },
         "TileMap_1.tmx: has more than 2048 water and fire tiles",
         Visit::BrokenLevel,
         {"main menu", "main menu"}},
        {"level map whose spawn point is made from an object template",
         [](const AssetFolder& a, const auto&) {
             editAsset(a, kMap1, [](const std::string& s) {
                 // The object keeps its id but loses its name, since the template attribute takes
                 // the place of the name.
                 return replaced(s, "<object id=\"1\" name=\"SpawnPoint\"",
                                 "<object id=\"1\" template=\"spawn.tx\"");
             });
         },
         "object templates are not supported",
         Visit::BrokenLevel,
         {"main menu", "main menu"}},
        {"level map whose meta tiles carry no properties",
         [](const AssetFolder& a, const auto&) { editAsset(a, kMap1, metaWithoutProperties); },
         "TileMap_1.tmx: no tile of layer \"Meta\" carries a property",
         Visit::WonLevel,
         {"main menu", "level 1", "result"}},
        {"language file with invalid UTF-8",
         [](const AssetFolder& a, const auto&) {
             editAsset(a, "Localized_en", [](const std::string& s) {
                 // 0xC3 opens a two-byte sequence that 0x28 cannot continue, and 0xFF and 0xFE
                 // occur nowhere in UTF-8. The bad entry goes in front of the untouched rest, so
                 // the offer panel can still be checked for its proper texts.
                 return "\"broken\" = \"\xC3\x28\xFF\xFE\";\n" + s;
             });
         },
         "Localized_en",
         Visit::OfferPanel,
         {"main menu", "shop", "offer panel"}},
        {"corrupt settings file with a good backup",
         [](const AssetFolder&, const std::filesystem::path& data) {
             // The object is never closed. The 3 coins in it must not be picked up: the row
             // expects the stored 37, which can only come from the backup written by
             // storeProgress.
             AssetFolder::writeFile(data / "settings.json", "{\"coins\": 3");
         },
         "settings.json",
         Visit::MainMenu,
         {"main menu"}},
        {"corrupt settings file without a backup",
         [](const AssetFolder&, const std::filesystem::path& data) {
             // With the backup removed too, there is nothing to recover from, so this row expects
             // 0 coins.
             AssetFolder::writeFile(data / "settings.json", "\x01\x02 not settings");
             std::filesystem::remove(data / "settings.json.bak");
         },
         "settings.json",
         Visit::MainMenu,
         {"main menu"},
         0},
    };
    return table;
}

/// One case: a fresh engine on a copy of the assets, with stored progress.
class BadFileRun {
  public:
    // The harness `h` is already built at this point, as it is declared before the other members.
    // What follows prepares state shared by the whole process, which an earlier case may have
    // used.
    explicit BadFileRun(const Case& c) : _case(c), _assets(MORVANTA_ASSETS_DIR) {
        // The copy is the one search path, so a file removed from it cannot be found in the
        // shipped assets instead.
        mv::FileUtils::setSearchPaths({_assets.root().string()});
        // The cache is shared between the cases, and three rows break play1.png in different ways.
        // Each of them needs its own log line, so no failure may be carried over.
        mv::TextureCache::shared().resetFailures();
        PurgeLocalizedStringCache();
        mv::JavaBridge::install(std::make_unique<morvanta::soak::SoakActivity>(nullptr));
        // Stored while everything is still intact, so that the settings cases have both a good
        // file and a good backup to damage.
        storeProgress();
        // Capturing starts last, which keeps lines from the preparation out of the count that the
        // test limits to three.
        _log.emplace();
    }
    ~BadFileRun() {
        // The game shuts down first, while the asset copy, the data folder and the log capture
        // still exist; they go with the members afterwards.
        morvantaShutdown();
        setRewardHandler({});
        mv::JavaBridge::install(nullptr);
        _log.reset();
        // Texts read from this copy, perhaps from a broken language file, must not reach the next
        // test.
        PurgeLocalizedStringCache();
    }
    BadFileRun(const BadFileRun&) = delete;
    BadFileRun& operator=(const BadFileRun&) = delete;

    void breakAndPlay() {
        // Comes after the progress was stored and before the settings are reopened: the damage has
        // to be on disk when the store reads its file.
        _case.breakIt(_assets, h.dataFolder());
        h.reopenSettings();  // the process starts: the settings are read from disk
        if (_case.realAudio) {
            // The driver must be chosen before the device is made, since SDL reads the variable
            // when its audio starts. It stays set for the cases that follow.
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            auto device = std::make_unique<mv::SdlAudioDevice>();
            EXPECT_TRUE(device->hasDevice()) << "the dummy audio driver";
            // Installed before the launch, so that sounds loaded from the start on already go
            // through SDL_mixer.
            mv::AudioEngine::setDevice(std::move(device));
        }
        launch();
        visit();
    }
    /// Log lines that name the broken file.
    std::vector<std::string> linesNamingTheFile() const {
        // A plain text search, so dots in `logged` mean dots. The whole line is kept, as the test
        // also looks for the path in it.
        std::vector<std::string> naming;
        for (const std::string& line : _log->lines())
            if (line.find(_case.logged) != std::string::npos)
                naming.push_back(line);
        return naming;
    }
    const std::vector<std::string>& lines() const { return _log->lines(); }
    const std::vector<std::string>& screens() const { return _screens; }
    const std::vector<std::string>& texts() const { return _texts; }
    const std::string& settingsBeforeLevel() const { return _settingsBeforeLevel; }
    const std::filesystem::path& assetsRoot() const { return _assets.root(); }
    // Read from the disk and not from the store, so a change that was never flushed does not show
    // here.
    std::string settingsNow() const { return AssetFolder::readFile(settingsFile()); }
    // Declared ahead of the private members, so it is built before them and destroyed after them:
    // the data folder is there for the whole run.
    mv::test::EngineTestHarness h{mv::Size(1280, 720)};

  private:
    std::filesystem::path settingsFile() const { return h.dataFolder() / "settings.json"; }

    void storeProgress() {
        mv::SettingsStore& store = mv::SettingsStore::shared();
        store.setBool("not_first_read", true);
        store.setBool("sound", true);
        store.setBool("music", true);
        store.setInt("tank", 1);
        store.setInt("level", 1);
        store.setInt("unlocked", kUnlocked);
        store.setBool("tank2", true);
        store.setInt("coins", kCoins);
        store.flush();
        store.flush();  // the second flush keeps the first file as the backup
    }
    void launch() {
        morvantaStartHook();
        // Each case needs a director of its own, and it has to be in place before the application
        // puts its first scene on it.
        mv::test::EngineTestHarness::restartDirector();
        GameApplication* app = morvantaApplication();
        app->initContextAttributes();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        // One step lets the first scene run before its name is recorded as the first entry of
        // `_screens`.
        h.step();
        see();
    }
    // Records a screen even when it is the same as the last one. A broken level therefore shows as
    // "main menu" twice: once from the launch and once from the return.
    void see() { _screens.push_back(SceneProbe::screenName()); }
    // Lets game time pass, so that a scene change can finish, and then records where the game has
    // arrived. Each call adds exactly one entry to `_screens`.
    void settle(double seconds = 1.0) {
        h.advance(seconds);
        see();
    }
    // Searches the direct children of the running scene and gives null on any other screen. The
    // callers ask again after each return and keep no pointer, because the menu belongs to a scene
    // that may have been replaced.
    HelloWorld* mainMenu() const {
        for (mv::Node* child : mv::Director::getInstance().getRunningScene()->getChildren())
            if (auto* menu = dynamic_cast<HelloWorld*>(child))
                return menu;
        return nullptr;
    }
    // Goes straight to the level by way of the stored level number, without the level select
    // screen.
    void enterLevel(int level) {
        mv::SettingsStore::shared().setInt("level", level);
        mv::SettingsStore::shared().flush();
        // Taken after the flush, so the file already holds the chosen level. Any later difference
        // was written by the level itself or by what came after it.
        _settingsBeforeLevel = settingsNow();
        mv::Director::getInstance().replaceScene(GameScene::createScene());
        settle();
    }
    void winLevel() {
        GameScene* level = SceneProbe::runningLevel();
        // A failed ASSERT leaves just this function; visit() carries on, and the test stops at its
        // own check for fatal failures.
        ASSERT_NE(level, nullptr);
        // Declares the level won without playing it. The three seconds after it give the result
        // screen time to appear.
        level->showGameOver(true);
        settle(3.0);
    }
    void visit() {
        switch (_case.visit) {
            case Visit::MainMenu:
                break;
            // Adds up to eight screens: one from the launch, four from visitMenus, then the level,
            // its result and the main menu after going back.
            case Visit::EveryScreen:
                visitMenus();
                enterLevel(1);
                winLevel();
                h.back();
                settle();
                break;
            case Visit::WonLevel:
                enterLevel(1);
                winLevel();
                break;
            case Visit::BrokenLevel:
                // No way back is pressed here: the game itself has to return to the main menu
                // within the second that enterLevel waits.
                enterLevel(1);
                break;
            case Visit::OfferPanel:
                openOfferPanel();
                break;
        }
    }
    void visitMenus() {
        ASSERT_NE(mainMenu(), nullptr);
        mainMenu()->playGameCallback(nullptr);
        settle();
        h.back();
        settle();
        // Being back on the main menu is a condition for the next callback, which would otherwise
        // be called on null.
        ASSERT_NE(mainMenu(), nullptr);
        mainMenu()->setupCallback(nullptr);
        settle();
        h.back();
        settle();
    }
    void openOfferPanel() {
        ASSERT_NE(mainMenu(), nullptr);
        mainMenu()->setupCallback(nullptr);
        settle();
        SetupScene* shop = SceneProbe::runningShop();
        ASSERT_NE(shop, nullptr);
        shop->rewardedVideoCallback(nullptr);
        // A single step is enough, because the panel opens inside the running shop and no scene is
        // replaced.
        h.step();
        see();
        // Without a panel this passes null, no text is collected, and the test fails on the number
        // of texts.
        collectTexts(shop->getChildByTag(SetupScene::kOfferPanelTag));
    }
    // Walks the tree depth first, each node before its children, so the texts come in child order:
    // the offer, then "Close".
    void collectTexts(mv::Node* node) {
        if (node == nullptr)
            return;
        // A hidden item still adds an entry, so it cannot pass unnoticed as a missing one, and the
        // positions of the others stay the same.
        if (auto* item = dynamic_cast<mv::MenuItemLabel*>(node))
            _texts.push_back(item->isVisible() ? item->getLabel()->getString() : "(hidden)");
        for (mv::Node* child : node->getChildren())
            collectTexts(child);
    }

    const Case& _case;
    AssetFolder _assets;
    // Optional so that capturing can begin after the preparation and end in the destructor body,
    // before the last purge.
    std::optional<mv::test::LogCapture> _log;
    std::vector<std::string> _screens;
    std::vector<std::string> _texts;
    // Empty until enterLevel has run, so it can be compared only for visits that enter a level.
    std::string _settingsBeforeLevel;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "  " + line + "\n";
    return all;
}

TEST(BadFilesTest, EachBadFileIsLoggedAndTheGameGoesOn) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Built anew in each round and destroyed at its end, so every case starts from whole
        // assets and the same progress.
        BadFileRun run(c);
        run.breakAndPlay();
        // The rest of the table is skipped after a fatal failure, as an ASSERT in a helper ends
        // only that helper and the run may have stopped halfway.
        if (testing::Test::HasFatalFailure())
            return;
        const std::vector<std::string> naming = run.linesNamingTheFile();
        // On failure the message shows the whole log, as no line named the file; the check below
        // shows just the lines that did.
        EXPECT_GE(naming.size(), 1u) << "log:\n" << joined(run.lines());
        EXPECT_LE(naming.size(), 3u) << "one clear line, not a flood:\n" << joined(naming);
        EXPECT_EQ(run.screens(), c.screens);

        mv::SettingsStore& store = mv::SettingsStore::shared();
        EXPECT_EQ(store.getInt("coins"), c.coins);
        // A store that started over has no old unlocks to compare, so these checks apply only
        // where the progress survived.
        if (c.coins != 0) {
            EXPECT_EQ(store.getInt("unlocked"), kUnlocked);
            EXPECT_TRUE(store.getBool("tank2"));
        }
        if (c.visit == Visit::BrokenLevel) {
            EXPECT_EQ(run.settingsNow(), run.settingsBeforeLevel()) << "settings untouched";
            // Named by the path it was found at, not by its name in the game.
            for (const std::string& line : naming)
                EXPECT_NE(line.find(run.assetsRoot().string() + "/TileGameResources/TileMap_1.tmx"),
                          std::string::npos)
                    << line;
        }
        if (c.visit == Visit::OfferPanel) {
            // Fatal on purpose: the two lines below index into the list.
            ASSERT_EQ(run.texts().size(), 2u);
            EXPECT_EQ(run.texts()[0], "Watch a video ad\nto get 5 game coins");
            EXPECT_EQ(run.texts()[1], "Close");
        }
        // What is stored is on disk: a restart finds the same progress.
        run.h.reopenSettings();
        // Asked through shared() again after the reopening, so the value comes from what was read
        // back from disk.
        EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), c.coins) << "after a restart";
    }
}

}  // namespace
