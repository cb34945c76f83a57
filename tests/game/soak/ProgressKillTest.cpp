// A player's phone may end the game at any moment. The real game runs in a
// child process that wins levels, takes rewards and buys in the shop, and is
// killed at random moments; the progress stored on disk must then be what the
// screens showed after the last finished operation, or that plus the whole of
// the operation under way: never half of one, never less.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "RunningLevel.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "screens/SetupScene.h"
#include "storage/SettingsStore.h"
#include "system/Random.h"

namespace {

const int kRandomKills = 40;
const int kFlushesCovered = 24;  // six rounds of a win, a reward and a purchase
const int kStartCoins = 25;      // the first purchase is the radar
const int kLevelCoins = 3;
const int kLastLevel = 14;
const uint32_t kMaxExtraReports = 6;
const uint32_t kMaxSpinIterations = 2000000;

/// The progress the screens show, as the store holds it.
struct Shown {
    int coins = 0;
    int coinsCollected = 0;
    int unlocked = 0;
    int tank = 0;
    bool won = false;
    bool tank2 = false;
    bool radar = false;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "coins " << s.coins << ", coinsCollected " << s.coinsCollected << ", unlocked "
        << s.unlocked << ", tank " << s.tank << ", won " << s.won << ", tank2 " << s.tank2
        << ", radar " << s.radar;
}

Shown shownBy(const mv::SettingsStore& store) {
    return Shown{store.getInt("coins"), store.getInt("coinsCollected"), store.getInt("unlocked"),
                 store.getInt("tank"),  store.getBool("won"),           store.getBool("tank2"),
                 store.getBool("radar")};
}

Shown readFolder(const std::string& folder) {
    mv::SettingsStore store;
    EXPECT_TRUE(store.open(folder));
    return shownBy(store);
}

// The operations repeat: a win of the next level, a reward in the shop, a
// purchase (or a choice) in the shop.
int levelOf(int op) {
    return (op / 3) % kLastLevel + 1;
}

void winLevel(mv::test::EngineTestHarness& h, int level) {
    mv::SettingsStore::shared().setInt("level", level);
    mv::SettingsStore::shared().flush();
    mv::Director::getInstance().replaceScene(GameScene::createScene());
    h.step(2);
    RunningLevel peer(RunningLevel::running());
    peer.setNumCollected(kLevelCoins);
    peer.clearZombies();
    h.step();  // the update finds no zombie left: the level is won
}

SetupScene* runningShop() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<SetupScene*>(scene->getChildByTag(SetupScene::kTag)) : nullptr;
}

void buy(const mv::SettingsStore& store) {
    SetupScene* shop = runningShop();
    if (shop == nullptr)
        _exit(5);
    if (!store.getBool("radar") && store.getInt("coins") >= SetupScene::kRadarPrice)
        shop->armorCallback(nullptr);
    else if (!store.getBool("tank2") && store.getInt("coins") >= SetupScene::kTank2Price)
        shop->tank2Callback(nullptr);
    else
        shop->tank1Callback(nullptr);
}

void operate(mv::test::EngineTestHarness& h, int op) {
    if (op % 3 == 0) {
        winLevel(h, levelOf(op));
    } else if (op % 3 == 1) {
        mv::Director::getInstance().replaceScene(SetupScene::createScene());
        h.step();
        SetupScene::rewardRunningShop();
    } else {
        buy(mv::SettingsStore::shared());
    }
}

// Runs in the child until killed: plays the operations and reports after each
// what the screens now show. With `killAtFlush` above 0 the child kills itself
// right after that flush of the store has reached the disk.
[[noreturn]] void runPlayer(const std::string& folder, int reportFd, int killAtFlush) {
    mv::test::EngineTestHarness h(mv::Size(1280, 720));
    mv::SettingsStore::shared().close();
    if (!mv::SettingsStore::shared().open(folder))
        _exit(2);
    // The harness's own data folder is not used, and a killed child never
    // runs the destructor that would remove it.
    std::error_code error;
    std::filesystem::remove_all(h.dataFolder(), error);
    int flushes = 0;
    mv::SettingsStore::shared().setObserver([&flushes, killAtFlush](const mv::SettingsEvent& e) {
        if (e.kind == mv::SettingsEvent::Kind::Flush && ++flushes == killAtFlush)
            kill(getpid(), SIGKILL);
    });
    morvantaStartHook();
    mv::test::EngineTestHarness::restartDirector();
    morvantaApplication()->applicationDidFinishLaunching();
    h.step();
    for (int op = 0;; ++op) {
        operate(h, op);
        const Shown shown = shownBy(mv::SettingsStore::shared());
        if (write(reportFd, &shown, sizeof shown) != sizeof shown)
            _exit(4);
    }
}

// What operation `op` does to the progress, by the game's rules.
Shown afterOperation(Shown s, int op) {
    if (op % 3 == 0) {
        const int level = levelOf(op);
        s.coins += kLevelCoins;
        s.coinsCollected = kLevelCoins;
        s.won = true;
        s.unlocked = std::max(s.unlocked, level + 1);
    } else if (op % 3 == 1) {
        s.coins += SetupScene::kReward;
    } else if (!s.radar && s.coins >= SetupScene::kRadarPrice) {
        s.coins -= SetupScene::kRadarPrice;
        s.radar = true;
    } else if (!s.tank2 && s.coins >= SetupScene::kTank2Price) {
        s.coins -= SetupScene::kTank2Price;
        s.tank2 = true;
        s.tank = 2;
    } else {
        s.tank = 1;
    }
    return s;
}

bool readReport(int fd, Shown& shown) {
    return read(fd, &shown, sizeof shown) == sizeof shown;
}

// Starts a player that kills itself after flush `killAtFlush`, or (with 0)
// kills it at a random moment. Returns the states it reported, in order.
std::vector<Shown> runAndKillPlayer(const std::string& folder, int killAtFlush) {
    std::vector<Shown> reports;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return reports;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runPlayer(folder, fds[1], killAtFlush);
    }
    close(fds[1]);
    Shown shown;
    if (killAtFlush == 0) {
        for (uint32_t wait = mv::Random::next() % (kMaxExtraReports + 1); wait > 0; --wait) {
            if (readReport(fds[0], shown))
                reports.push_back(shown);
        }
        // Spinning, not sleeping: the kill lands anywhere inside a later operation.
        volatile uint32_t spin = 0;
        for (uint32_t i = mv::Random::next() % kMaxSpinIterations; i > 0; --i)
            spin = spin + 1;
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the player exited on its own, status " << status;
    while (readReport(fds[0], shown))
        reports.push_back(shown);
    close(fds[0]);
    return reports;
}

// A first-run store with `coins`.
void freshStore(const std::string& folder, int coins) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    mv::SettingsStore first;
    ASSERT_TRUE(first.open(folder));
    for (const char* key : {"sound", "music", "not_first_read"})
        first.setBool(key, true);
    for (const char* key : {"tank", "level", "unlocked"})
        first.setInt(key, 1);
    first.setInt("coins", coins);
    ASSERT_TRUE(first.flush());
}

// Every report follows from the one before by the game's rules, and the disk
// holds the last one shown, or that with the whole next operation.
void checkRun(const std::string& folder, Shown start, const std::vector<Shown>& reports) {
    Shown shown = start;
    for (size_t op = 0; op < reports.size(); ++op) {
        EXPECT_EQ(reports[op], afterOperation(shown, static_cast<int>(op))) << "operation " << op;
        shown = reports[op];
    }
    const Shown stored = readFolder(folder);
    if (stored != shown) {
        EXPECT_EQ(stored, afterOperation(shown, static_cast<int>(reports.size())))
            << "last shown: " << testing::PrintToString(shown);
    }
}

// A kill right after each flush of the first operations: each state the disk
// ever holds is one the player was shown, or is about to be shown.
TEST(ProgressKill, AKillAfterAnyFlushLeavesNoHalfOperation) {
    mv::test::EngineTestHarness parent;
    const std::string folder = (parent.dataFolder() / "player").string();
    for (int flush = 1; flush <= kFlushesCovered; ++flush) {
        SCOPED_TRACE("killed after flush " + std::to_string(flush));
        freshStore(folder, kStartCoins);
        const Shown start = readFolder(folder);
        checkRun(folder, start, runAndKillPlayer(folder, flush));
    }
}

// Kills at random moments of a longer play, each run going on from what the
// last one stored.
TEST(ProgressKill, AKillAtARandomMomentLosesNothingShown) {
    mv::Random::seed(20261224);
    mv::test::EngineTestHarness parent;
    const std::string folder = (parent.dataFolder() / "player").string();
    freshStore(folder, kStartCoins);
    size_t finished = 0;
    for (int kill = 0; kill < kRandomKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Shown start = readFolder(folder);
        const std::vector<Shown> reports = runAndKillPlayer(folder, 0);
        finished += reports.size();
        checkRun(folder, start, reports);
    }
    EXPECT_GT(finished, static_cast<size_t>(kRandomKills)) << "kills should land past the start";
}

}  // namespace
