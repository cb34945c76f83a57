// What a finished level stores, and that it is stored whole at the moment of
// the win or loss.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "LevelTestFixture.h"
#include "screens/GameOverScene.h"

namespace {

// "key=value" for each write and "flush" for each flush, in order.
struct SettingsLog {
    std::vector<std::string> events;
    // The observer captures this object's address, so a log must stay where it was built. It sees
    // only what happens after its construction, which lets a test set up the store first.
    SettingsLog() {
        mv::SettingsStore::shared().setObserver([this](const mv::SettingsEvent& e) {
            if (e.kind == mv::SettingsEvent::Kind::Flush)
                events.push_back("flush");
            else
                events.push_back(e.key + "=" + std::to_string(e.value));
        });
    }
    // Clears the observer so that later writes do not call into a destroyed log.
    ~SettingsLog() { mv::SettingsStore::shared().setObserver({}); }
    int count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

// The unlock never goes down: the result is the larger of the old value and level + 1. Winning
// level 3 gives 4 from 3, leaves 7 at 7, and lifts 0 or -5 to 4.
struct UnlockCase {
    int level;
    int unlockedBefore;
    int unlockedAfter;
};

TEST_F(LevelTest, WinStoresTheUnlockWithTheCoinsInOneFlush) {
    const std::vector<UnlockCase> cases = {
        {1, 1, 2}, {3, 3, 4}, {3, 7, 7}, {14, 14, 15}, {3, 0, 4}, {3, -5, 4},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " +
                     std::to_string(c.unlockedBefore));
        settings().setInt(SettingsKeys::kCoins, 30);
        settings().setInt(SettingsKeys::kUnlocked, c.unlockedBefore);
        // Levels the test maps lack are the shipped ones. The win counts for
        // the level that was built, whatever "level" says meanwhile.
        RunningLevel level = start(c.level);
        // Changed after the level was built. Were the win to read this value, the case with level
        // 3 and 3 unlocked would stay at 3 instead of reaching 4.
        settings().setInt(SettingsKeys::kLevel, 1);
        level.setNumCollected(7);
        {
            // The block ends the log before the store is reopened, so the log covers the win and
            // nothing else.
            SettingsLog log;
            level.level()->showGameOver(true);
            EXPECT_EQ(log.count("flush"), 1);
            ASSERT_FALSE(log.events.empty());
            // With a single flush that is also the last event, every write of the win came before
            // it.
            EXPECT_EQ(log.events.back(), "flush");
        }
        // Nothing later is needed: a process ended now finds the win complete.
        h.reopenSettings();
        // The 30 coins held before plus the 7 collected.
        EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 37);
        EXPECT_EQ(settings().getInt(SettingsKeys::kCoinsCollected), 7);
        EXPECT_TRUE(settings().getBool(SettingsKeys::kWon));
        EXPECT_EQ(settings().getInt(SettingsKeys::kUnlocked), c.unlockedAfter);
        restartDirector();
    }
}

TEST_F(LevelTest, ResultScreenAfterAWinFindsTheUnlockDone) {
    settings().setInt(SettingsKeys::kUnlocked, 3);
    RunningLevel level = start(3);
    level.level()->showGameOver(true);
    // Created after the win on purpose, so the win's own writes are not in it. An unlock seen here
    // would have been written later, while the result screen comes up.
    SettingsLog log;
    h.advance(2.6);
    EXPECT_EQ(log.count("unlocked=4"), 0);
    EXPECT_EQ(settings().getInt(SettingsKeys::kUnlocked), 4);
}

TEST_F(LevelTest, LossWritesOnlyTheOutcome) {
    settings().setInt(SettingsKeys::kUnlocked, 3);
    RunningLevel level = start();
    // Set before the log starts, so this write is not among the events compared below.
    settings().setInt(SettingsKeys::kLevel, 3);
    SettingsLog log;
    level.level()->showGameOver(false);
    // Compares the complete list in order. A write of coins or unlocks, or a second flush, would
    // fail it. The false outcome is logged as 0.
    EXPECT_EQ(log.events, (std::vector<std::string>{"won=0", "flush"}));
}

TEST_F(LevelTest, CoinTakenInTheWinningFrameIsInTheBalance) {
    settings().setInt(SettingsKeys::kCoins, 30);
    RunningLevel level = start();
    const mv::Vec2 coin = fixture::centre(fixture::kCoin);
    // The hero stands 15 to the left of the coin with its goal on it, and the one zombie stands on
    // the spikes. A single update then has to bring about both the pickup and the last death.
    level.hero()->setPosition(coin - mv::Vec2(15, 0));
    level.setGoal(coin);
    level.setZombies({{1, fixture::centre(fixture::kSpikes)}});
    level.level()->update(kDt);
    // Shows that the zombie died in this very update, so the coin and the win share a frame.
    ASSERT_EQ(level.zombieCount(), 0u);
    EXPECT_EQ(level.numCollected(), 1);
    h.reopenSettings();
    EXPECT_TRUE(settings().getBool(SettingsKeys::kWon));
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoinsCollected), 1);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 31);
}

TEST_F(LevelTest, WinningCoinsNeverWrapTheBalance) {
    const int most = std::numeric_limits<int>::max();
    // Adding 7 to a balance 2 below the largest int would overflow, so the sum must stop at that
    // largest value. The collected count is still stored as the full 7.
    settings().setInt(SettingsKeys::kCoins, most - 2);
    RunningLevel level = start();
    level.setNumCollected(7);
    level.level()->showGameOver(true);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), most);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoinsCollected), 7);
}

}  // namespace
