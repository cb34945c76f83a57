// A read-only data folder or a full disk during play: a level is won while
// every flush of the settings fails. The last good file stays as it was, the
// failing store says so in one line naming the file, and the game goes on with
// the right values in memory, which reach the disk once writing works again.

#include <errno.h>
#include <fcntl.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "EngineTestHarness.h"
#include "LogCapture.h"
#include "RunningLevel.h"
#include "SceneProbe.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "platform/RewardEntry.h"
#include "storage/SettingsFileOps.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"

namespace {

using morvanta::soak::SceneProbe;

/// Real file operations, except that one kind of call always fails with a chosen errno.
class BrokenDisk : public mv::SettingsFileOps {
  public:
    enum class Call { OpenForWriting, Write, Fsync, RenameOverMain };

    BrokenDisk(Call call, int error) : _call(call), _error(error) {}

    int open(const std::string& path, int flags, mode_t mode) override {
        if (_call == Call::OpenForWriting && (flags & O_CREAT) != 0)
            return fail();
        return SettingsFileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return _call == Call::Write ? fail() : SettingsFileOps::write(fd, data, size);
    }
    int fsync(int fd) override {
        return _call == Call::Fsync ? fail() : SettingsFileOps::fsync(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        const bool main = to.size() >= 13 && to.compare(to.size() - 13, 13, "settings.json") == 0;
        return _call == Call::RenameOverMain && main ? fail() : SettingsFileOps::rename(from, to);
    }

  private:
    int fail() const {
        errno = _error;
        return -1;
    }
    Call _call;
    int _error;
};

struct Case {
    const char* name;
    BrokenDisk::Call call;
    int error;
};

const Case kCases[] = {
    {"full disk", BrokenDisk::Call::Write, ENOSPC},
    {"read-only data folder", BrokenDisk::Call::OpenForWriting, EROFS},
    {"I/O error on sync", BrokenDisk::Call::Fsync, EIO},
    {"file cannot be replaced", BrokenDisk::Call::RenameOverMain, EACCES},
};

constexpr int kStoredCoins = 30;
constexpr int kLevelCoins = 7;

void launchGame(mv::test::EngineTestHarness& h) {
    morvantaStartHook();
    mv::test::EngineTestHarness::restartDirector();
    morvantaApplication()->applicationDidFinishLaunching();
    h.step();
}

void storeProgress() {
    mv::SettingsStore& store = mv::SettingsStore::shared();
    store.setBool("not_first_read", true);
    store.setInt("coins", kStoredCoins);
    store.setInt("level", 1);
    store.setInt("unlocked", 1);
    store.setInt("tank", 1);
    store.setBool("sound", true);
    store.setBool("music", true);
    ASSERT_TRUE(store.flush());
}

/// Wins level 1 with seven coins picked up, through the level's own update.
void winLevelOne(mv::test::EngineTestHarness& h) {
    mv::Director::getInstance().replaceScene(GameScene::createScene());
    h.step(2);
    GameScene* level = SceneProbe::runningLevel();
    ASSERT_NE(level, nullptr);
    RunningLevel peer(level);
    peer.setNumCollected(kLevelCoins);
    peer.clearZombies();  // the next update finds no zombie left: the level is won
    h.step();
    h.advance(3.0);
}

TEST(FullDiskTest, AWinWhileFlushesFailKeepsTheOldFileAndTheValuesInMemory) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mv::test::EngineTestHarness h(mv::Size(1280, 720));
        storeProgress();
        const std::filesystem::path file = h.dataFolder() / "settings.json";
        const std::string goodFile = AssetFolder::readFile(file);
        launchGame(h);

        mv::SettingsStore& store = mv::SettingsStore::shared();
        int failedFlushes = 0;
        store.setObserver([&failedFlushes](const mv::SettingsEvent& e) {
            if (e.kind == mv::SettingsEvent::Kind::Flush && e.value == 0)
                ++failedFlushes;
        });
        std::optional<mv::test::LogCapture> log(std::in_place);
        const std::vector<std::string>& lines = log->lines();
        store.setFileOpsForTesting(std::make_shared<BrokenDisk>(c.call, c.error));

        winLevelOne(h);
        EXPECT_EQ(SceneProbe::screenName(), "result") << "the game goes on";
        EXPECT_EQ(AssetFolder::readFile(file), goodFile) << "the last good file is kept";
        EXPECT_EQ(store.getInt("coins"), kStoredCoins + kLevelCoins);
        EXPECT_EQ(store.getInt("coinsCollected"), kLevelCoins);
        EXPECT_TRUE(store.getBool("won"));
        EXPECT_EQ(store.getInt("unlocked"), 2);
        EXPECT_GE(failedFlushes, 1) << "the win, with its unlock";
        int naming = 0;
        for (const std::string& line : lines)
            naming += line.find("settings.json") != std::string::npos ? 1 : 0;
        EXPECT_EQ(naming, 1) << "a store that cannot write says so once";

        h.back();  // on to the main menu, still with a broken disk
        h.advance(1.0);
        EXPECT_EQ(SceneProbe::screenName(), "main menu");

        // The disk works again: the next flush saves what was kept in memory.
        store.setFileOpsForTesting(std::make_shared<mv::SettingsFileOps>());
        EXPECT_TRUE(store.flush());
        h.reopenSettings();
        EXPECT_EQ(store.getInt("coins"), kStoredCoins + kLevelCoins);
        EXPECT_EQ(store.getInt("unlocked"), 2);

        log.reset();
        store.setObserver({});
        morvantaShutdown();
        setRewardHandler({});
    }
}

}  // namespace
