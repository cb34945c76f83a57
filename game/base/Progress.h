#pragma once
// The rules that keep stored progress sound: coin sums that never wrap,
// settings read back inside their meaning, and a win recorded whole.

namespace mv {
class SettingsStore;
}

/// Reading and changing the player's progress in the settings store.
class Progress {
  public:
    /// The last level of the game.
    static constexpr int kLastLevel = 14;
    /// The hero models on sale, 1 to this.
    static constexpr int kModelCount = 3;

    /// balance + amount, held at the int limits instead of wrapping.
    static int addCoins(int balance, int amount);
    /// "level" as 1 to kLastLevel.
    static int level(const mv::SettingsStore& store);
    /// "unlocked" as 1 to kLastLevel + 1.
    static int unlocked(const mv::SettingsStore& store);
    /// "tank" as 0 to kModelCount; 0 is a store where no model was ever
    /// chosen, which the game shows as the first model with its own feet.
    static int tank(const mv::SettingsStore& store);
    /// Writes a win of `level` with `coins` picked up: the balance, the
    /// level's coins, the outcome and the unlock of the next level (raised
    /// only, never lowered). The caller flushes once after it.
    static void recordWin(mv::SettingsStore& store, int level, int coins);
};
