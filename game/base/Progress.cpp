#include "base/Progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/SettingsKeys.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"

namespace {

const char* const kLogTag = "progress";

// The stored value of `key` brought into [low, high]. A value written outside
// it is logged; a key never written reads as `low` without a line.
int readWithin(const mv::SettingsStore& store, const char* key, int low, int high) {
    const int stored = store.getInt(key);
    const int sound = std::clamp(stored, low, high);
    if (sound != stored && store.has(key)) {
        mv::Log::warn(kLogTag, std::string("settings key \"") + key + "\" holds " +
                                   std::to_string(stored) + ", outside " + std::to_string(low) +
                                   " to " + std::to_string(high) + "; read as " +
                                   std::to_string(sound));
    }
    return sound;
}

}  // namespace

int Progress::addCoins(int balance, int amount) {
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

int Progress::level(const mv::SettingsStore& store) {
    return readWithin(store, SettingsKeys::kLevel, 1, kLastLevel);
}

int Progress::unlocked(const mv::SettingsStore& store) {
    return readWithin(store, SettingsKeys::kUnlocked, 1, kLastLevel + 1);
}

int Progress::tank(const mv::SettingsStore& store) {
    return readWithin(store, SettingsKeys::kTank, 0, kModelCount);
}

void Progress::recordWin(mv::SettingsStore& store, int level, int coins) {
    store.setInt(SettingsKeys::kCoins, addCoins(store.getInt(SettingsKeys::kCoins), coins));
    store.setInt(SettingsKeys::kCoinsCollected, coins);
    store.setBool(SettingsKeys::kWon, true);
    // Stored with the win, so that a process ended before the result screen
    // still finds the next level open.
    if (store.getInt(SettingsKeys::kUnlocked) <= level) {
        store.setInt(SettingsKeys::kUnlocked, level + 1);
    }
}
