// The reloader's rules with a stand-in game: which changes of the running
// level's map restart it, which are refused, and how often it looks.

#include "LevelReloader.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "TempFolder.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"

namespace morvanta::desktop {
namespace {

using Outcome = LevelReloader::Outcome;

class LevelReloaderTest : public ::testing::Test {
  protected:
    LevelReloaderTest() {
        std::filesystem::create_directories(dir.path() / "TileGameResources");
        hooks.runningLevel = [this] { return level; };
        hooks.reloadLevel = [this]() -> mv::Scene* {
            ++builds;
            return playable ? mv::Scene::create() : nullptr;
        };
    }
    ~LevelReloaderTest() override { mv::Director::getInstance().reset(); }

    void writeMap(int n, const std::string& text) {
        std::ofstream(LevelReloader::mapPath(dir.path().string(), n)) << text;
    }

    mv::test::TempFolder dir;
    LevelReloader::Hooks hooks;
    int level = 0;
    bool playable = true;
    int builds = 0;
};

TEST_F(LevelReloaderTest, AChangedMapRestartsTheLevelAndABrokenOneIsRefused) {
    LevelReloader reloader(dir.path().string(), hooks);
    writeMap(3, "first");
    EXPECT_EQ(reloader.poll(), Outcome::None);  // the main menu: nothing to watch
    level = 3;
    EXPECT_EQ(reloader.poll(), Outcome::Watching);
    EXPECT_EQ(reloader.poll(), Outcome::None);
    writeMap(3, "second");
    EXPECT_EQ(reloader.poll(), Outcome::Reloaded);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(reloader.poll(), Outcome::None);  // seen once, reloaded once
    playable = false;
    writeMap(3, "broken");
    EXPECT_EQ(reloader.poll(), Outcome::Refused);
    EXPECT_EQ(reloader.poll(), Outcome::None);  // not tried again until it changes
    playable = true;
    writeMap(3, "mended");
    EXPECT_EQ(reloader.poll(), Outcome::Reloaded);
    EXPECT_EQ(builds, 3);
    // Another map of the folder changing means nothing to level 3.
    writeMap(4, "other");
    EXPECT_EQ(reloader.poll(), Outcome::None);
    // A new level is watched from its start, not reloaded.
    level = 4;
    EXPECT_EQ(reloader.poll(), Outcome::Watching);
    EXPECT_EQ(builds, 3);
}

TEST_F(LevelReloaderTest, AMapOnlyInTheBuiltInAssetsIsWatchedForItsArrival) {
    LevelReloader reloader(dir.path().string(), hooks);
    level = 2;
    EXPECT_EQ(reloader.poll(), Outcome::Watching);
    EXPECT_EQ(reloader.poll(), Outcome::None);
    writeMap(2, "copied in");
    EXPECT_EQ(reloader.poll(), Outcome::Reloaded);
    std::filesystem::remove(LevelReloader::mapPath(dir.path().string(), 2));
    EXPECT_EQ(reloader.poll(), Outcome::None);  // taken away: nothing to restart from
    EXPECT_EQ(builds, 1);
}

TEST_F(LevelReloaderTest, ItLooksEveryHalfSecondOfFrames) {
    LevelReloader reloader(dir.path().string(), hooks);
    level = 1;
    writeMap(1, "a");
    EXPECT_EQ(reloader.frame(0), Outcome::Watching);
    writeMap(1, "b");
    for (uint64_t frame = 1; frame < LevelReloader::kPollFrames; ++frame) {
        EXPECT_EQ(reloader.frame(frame), Outcome::None) << frame;
    }
    EXPECT_EQ(reloader.frame(LevelReloader::kPollFrames), Outcome::Reloaded);
}

TEST_F(LevelReloaderTest, TheRestartedLevelReplacesTheRunningScene) {
    mv::Director& director = mv::Director::getInstance();
    mv::Scene* first = mv::Scene::create();
    director.runWithScene(first);
    director.tick(1.0f / 60);
    LevelReloader reloader(dir.path().string(), hooks);
    level = 1;
    writeMap(1, "a");
    reloader.poll();
    writeMap(1, "b");
    ASSERT_EQ(reloader.poll(), Outcome::Reloaded);
    director.tick(1.0f / 60);
    EXPECT_NE(director.getRunningScene(), first);
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

}  // namespace
}  // namespace morvanta::desktop

namespace morvanta::desktop {
namespace {

// A designer's map that grows past what a normal load reads (sparse files:
// no disk is used) is refused once with the limit named, never read into
// memory; a pipe in its place never blocks the look. Mended, it reloads.
TEST_F(LevelReloaderTest, AMapPastTheLoadLimitOrNoFileIsRefusedWithoutReadingIt) {
    const std::string path = LevelReloader::mapPath(dir.path().string(), 2);
    level = 2;
    for (const std::uintmax_t size : {std::uintmax_t{2} << 30, (std::uintmax_t{256} << 20) + 1}) {
        SCOPED_TRACE(size);
        LevelReloader watcher(dir.path().string(), hooks);
        writeMap(2, "small");
        EXPECT_EQ(watcher.poll(), Outcome::Watching);
        std::filesystem::resize_file(path, size);
        mv::test::LogCapture log;
        EXPECT_EQ(watcher.poll(), Outcome::Refused);
        EXPECT_EQ(watcher.poll(), Outcome::None);  // said once
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0],
                    testing::HasSubstr(path + ": is larger than 256 MiB, the most it may hold"));
    }
    LevelReloader reloader(dir.path().string(), hooks);
    EXPECT_EQ(reloader.poll(), Outcome::Watching);
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    {
        mv::test::LogCapture log;
        EXPECT_EQ(reloader.poll(), Outcome::Refused);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], testing::HasSubstr(path + ": is a pipe"));
    }
    std::filesystem::remove(path);
    writeMap(2, "mended");
    EXPECT_EQ(reloader.poll(), Outcome::Reloaded);
    EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace morvanta::desktop
