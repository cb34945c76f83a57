// The rules that keep stored progress sound: coin sums and values read back
// inside their meaning.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "base/Progress.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"

namespace {

const int kMost = std::numeric_limits<int>::max();
const int kLeast = std::numeric_limits<int>::min();

TEST(Progress, CoinSumsStopAtTheIntLimitsInsteadOfWrapping) {
    EXPECT_EQ(Progress::addCoins(30, 7), 37);
    EXPECT_EQ(Progress::addCoins(kMost, 5), kMost);
    // There is room for 3 of the 7 coins, so the sum stops at the limit. Plain int addition would
    // overflow here, which is undefined behaviour.
    EXPECT_EQ(Progress::addCoins(kMost - 3, 7), kMost);
    EXPECT_EQ(Progress::addCoins(kMost, kMost), kMost);
    EXPECT_EQ(Progress::addCoins(kLeast, -1), kLeast);
    EXPECT_EQ(Progress::addCoins(10, -10), 0);
}

TEST(Progress, ValuesOutsideTheirMeaningAreReadAsTheNearestWithALine) {
    struct Case {
        const char* key;
        int stored;
        int read;
    };
    // The rows fix the ranges: level 1 to 14, unlocked 1 to 15, tank 0 to 3. So 15 is kept for
    // unlocked but read as 14 for level.
    const std::vector<Case> cases = {
        {"level", 15, 14},  {"level", 0, 1},         {"level", kLeast, 1}, {"level", 9, 9},
        {"unlocked", 0, 1}, {"unlocked", -4, 1},     {"unlocked", 15, 15}, {"unlocked", 16, 15},
        {"unlocked", 7, 7}, {"tank", 7, 3},          {"tank", -1, 0},      {"tank", 0, 0},
        {"tank", 2, 2},     {"unlocked", kMost, 15},
    };
    mv::test::LogCapture log;
    // A reference to the capture's own list, so it follows each reset and each new line without
    // being fetched again.
    const std::vector<std::string>& lines = log.messages();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        mv::SettingsStore store;
        store.setInt(c.key, c.stored);
        // Emptied after the write, so only lines logged by the read are counted.
        log.reset();
        const std::string key = c.key;
        const int read = key == "level"      ? Progress::level(store)
                         : key == "unlocked" ? Progress::unlocked(store)
                                             : Progress::tank(store);
        EXPECT_EQ(read, c.read);
        ASSERT_EQ(lines.size(), c.read == c.stored ? 0u : 1u);
        if (!lines.empty()) {
            // The line names the stored value, not the corrected one: tank stored as 7 is read as
            // 3 and logged as "tank" holds 7.
            EXPECT_NE(lines[0].find("\"" + key + "\" holds " + std::to_string(c.stored)),
                      std::string::npos);
        }
    }
    // A key never written is no fault: it reads as the lowest sound value, silently.
    log.reset();
    // A stored level of 0 also reads as 1 but logs a line, so a missing key has to be told apart
    // from a stored 0.
    mv::SettingsStore empty;
    EXPECT_EQ(Progress::level(empty), 1);
    EXPECT_EQ(Progress::unlocked(empty), 1);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
