#pragma once
// Watches every write to the settings store during a soak and checks it
// against what the player did: coins change only by a win's coins, a reward
// of 5 or a price; no win is credited twice; nothing bought or unlocked is
// ever taken back; every flush succeeds.

#include <map>
#include <string>
#include <vector>

namespace mv {
struct SettingsEvent;
}
class GameScene;

namespace morvanta::soak {

/// The expected state of the stored progress and the checks on each write.
class ProgressLedger {
  public:
    /// Coins credited for one watched rewarded video.
    static constexpr int kReward = 5;

    ProgressLedger() = default;
    ~ProgressLedger();
    ProgressLedger(const ProgressLedger&) = delete;
    ProgressLedger& operator=(const ProgressLedger&) = delete;

    /// Installs the store's observer. The first attach takes the stored values
    /// as known; later ones (after a restart) check that they survived.
    void attach();
    /// Forgets the known values: the app's data was cleared on purpose.
    void forget() { _known = false; }
    /// Removes the observer.
    void detach();
    /// Tells the ledger that the first-run values may be written now.
    void setLaunching(bool launching) { _launching = launching; }
    /// Runs a reward; `shopRunning` says whether it must be credited.
    void beginReward(bool shopRunning);
    /// Ends a reward, checking it was credited exactly when it had to be.
    void endReward();
    /// Checks the stored values against the known ones and forgets a level that is gone.
    void endFrame(long frame);

    /// Wins, losses, purchases and credited rewards seen so far.
    long wins() const { return _wins; }
    long losses() const { return _losses; }
    long purchases() const { return _purchases; }
    long rewardsCredited() const { return _rewardsCredited; }
    /// The known coin balance.
    int coins() const { return _coins; }
    /// Every broken rule, with the frame where it was seen.
    const std::vector<std::string>& failures() const { return _failures; }

  private:
    void onEvent(const mv::SettingsEvent& event);
    void onCoins(int value);
    void onCoinsCollected(int value);
    void onWon(bool won);
    void onUnlocked(int value);
    void onLevel(int value);
    void onNeverLowered(const std::string& key, int value);
    void fail(const std::string& what);
    void takeStoredValues();

    bool _attached = false;
    bool _known = false;
    bool _launching = false;
    long _frame = 0;
    int _coins = 0;
    int _unlocked = 0;
    std::map<std::string, int> _owned;  // "tank2", "tank3", "radar"
    int _pendingWinCoins = -1;          // coins of a win until "coinsCollected" follows
    bool _inReward = false;
    bool _rewardDue = false;
    int _rewardWrites = 0;
    const GameScene* _creditedLevel = nullptr;
    long _wins = 0;
    long _losses = 0;
    long _purchases = 0;
    long _rewardsCredited = 0;
    std::vector<std::string> _failures;
};

}  // namespace morvanta::soak
