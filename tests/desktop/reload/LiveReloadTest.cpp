// Live reload with the real game, frame by frame: a level runs from a
// designer's copy of its map; the copy is rewritten between two frames; the
// reloader's next look restarts the level from it, or, when the new map cannot
// be played, names the fault and leaves the level running.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "LevelReloader.h"
#include "LogCapture.h"
#include "base/SettingsKeys.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/Log.h"

namespace morvanta::desktop {
namespace {

namespace fs = std::filesystem;
using Outcome = LevelReloader::Outcome;

// Streams the whole file through its buffer. A file that cannot be opened raises no error here:
// the result is then an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Null has two causes: no scene is running, or the running scene has no GameScene child under
// kTag. The caller gets a borrowed pointer, good only while that scene lives.
GameScene* runningLevel() {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    return running ? dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag)) : nullptr;
}

class LiveReloadTest : public ::testing::Test {
  protected:
    // Builds the designer's folder before any scene exists. The harness is already constructed at
    // this point, because members are made in their order of declaration and `h` stands first.
    LiveReloadTest() {
        folder = h.dataFolder() / "designer";
        fs::create_directories(folder / "TileGameResources");
        for (const auto& entry :
             fs::directory_iterator(fs::path(MORVANTA_ASSETS_DIR) / "TileGameResources"))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), folder / "TileGameResources" / entry.path().filename());
        // The untouched text is kept in memory, so each test derives its variants from the shipped
        // map and not from an earlier save.
        original = readText(fs::path(MORVANTA_ASSETS_DIR) / "TileGameResources/TileMap_1.tmx");
        writeMap(original);
        // At the front of the search path the designer's copy is found ahead of a file with the
        // same relative name in the shipped assets.
        mv::FileUtils::addSearchPathFront(folder.string());
        capture.emplace();
        // Answers 0 when no level runs; otherwise the number comes from the settings, not from the
        // scene. Each test therefore stores level 1 before it starts the scene.
        hooks.runningLevel = [] {
            return runningLevel() ? mv::SettingsStore::shared().getInt(SettingsKeys::kLevel) : 0;
        };
        hooks.reloadLevel = [] { return GameScene::createPlayableScene(); };
    }
    ~LiveReloadTest() override { capture.reset(); }

    // The stream is a temporary, so it is flushed and closed when the statement ends, and a poll
    // right after the call reads the full text. Truncating leaves no tail of a longer earlier
    // save.
    void writeMap(const std::string& text) const {
        std::ofstream(folder / "TileGameResources/TileMap_1.tmx", std::ios::trunc) << text;
    }
    /// The map with its spawn point moved one tile (92 points) to the right.
    std::string movedSpawn() const {
        std::string text = original;
        const std::string from = "name=\"SpawnPoint\" x=\"";
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at == std::string::npos)
            return text;
        // Whatever level 1's start is, it moves one tile to the right.
        const size_t number = at + from.size();
        // The number lies between the end of `from` and the next quote: x="368" would become
        // x="460".
        const size_t end = text.find('"', number);
        const int x = std::stoi(text.substr(number, end - number));
        text.replace(number, end - number, std::to_string(x + 92));
        return text;
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : capture->lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    mv::test::EngineTestHarness h{mv::Size(640, 360), 5};
    fs::path folder;
    std::string original;
    std::optional<mv::test::LogCapture> capture;
    LevelReloader::Hooks hooks;
};

TEST_F(LiveReloadTest, ARewrittenMapRestartsTheLevelFromIt) {
    mv::SettingsStore::shared().setInt(SettingsKeys::kLevel, 1);
    h.run(GameScene::createScene());
    LevelReloader reloader(folder.string(), hooks);
    ASSERT_EQ(reloader.poll(), Outcome::Watching);
    GameScene* before = runningLevel();
    ASSERT_NE(before, nullptr);
    // Copied by value, since the reload below replaces the level that `before` points to.
    const mv::Vec2 spawn = before->getPlayer()->getPosition();
    h.step(20);
    EXPECT_EQ(reloader.poll(), Outcome::None);

    writeMap(movedSpawn());  // the designer saves between two frames
    EXPECT_EQ(reloader.poll(), Outcome::Reloaded);
    // The reloaded scene is looked up only after a frame has given the director the chance to
    // switch to it.
    h.step();
    GameScene* after = runningLevel();
    ASSERT_NE(after, nullptr);
    // Only the addresses are compared; `before` is not dereferenced after the reload.
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after->getPlayer()->getPositionX(), spawn.x + 92);
    EXPECT_FLOAT_EQ(after->getPlayer()->getPositionY(), spawn.y);
    EXPECT_TRUE(logged("TileMap_1.tmx changed: level 1 starts again"));
    // One save causes one restart: the same file, looked at again, is no longer a change.
    EXPECT_EQ(reloader.poll(), Outcome::None);
}

TEST_F(LiveReloadTest, ABrokenSaveIsNamedAndTheLevelPlaysOn) {
    mv::SettingsStore::shared().setInt(SettingsKeys::kLevel, 1);
    h.run(GameScene::createScene());
    LevelReloader reloader(folder.string(), hooks);
    ASSERT_EQ(reloader.poll(), Outcome::Watching);
    GameScene* level = runningLevel();
    const struct {
        std::string text;
        std::string fault;
    } saves[] = {
        {original.substr(0, original.size() / 2), "TileMap_1.tmx"},  // cut off mid-save
        {"<map", "TileMap_1.tmx"},
        {[this] {
             std::string text = original;
             // 17 is the length of name="SpawnPoint" with both quotes. The file stays well formed
             // and keeps the object, but under another name, so this case gets past parsing and
             // fails on the missing spawn point.
             text.replace(text.find("name=\"SpawnPoint\""), 17, "name=\"Spawn\"");
             return text;
         }(),
         "has no object \"SpawnPoint\""},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.fault);
        // This calls the capture's own reset through the arrow and keeps the optional filled,
        // unlike the dot call in the destructor. Each save is then judged by its own log lines.
        capture->reset();
        writeMap(save.text);
        EXPECT_EQ(reloader.poll(), Outcome::Refused);
        h.step(5);
        // The same pointer after five more frames, with its update still scheduled, shows that the
        // level was neither replaced nor halted.
        EXPECT_EQ(runningLevel(), level);
        EXPECT_TRUE(level->isUpdateScheduled());
        EXPECT_TRUE(logged(save.fault))
            << (capture->lines().empty() ? "" : capture->lines().front());
        EXPECT_TRUE(logged("goes on as it was"));
    }
    // Three refusals in a row must not stop the reloader from taking the next good save.
    writeMap(movedSpawn());  // mended: now it reloads
    EXPECT_EQ(reloader.poll(), Outcome::Reloaded);
    h.step();
    EXPECT_NE(runningLevel(), level);
}

}  // namespace
}  // namespace morvanta::desktop
