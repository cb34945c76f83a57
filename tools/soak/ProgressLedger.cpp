/*
 * Keeps its own copy of the player's progress and judges every observed settings write against it.
 * Each write is sorted by key, and a coin change is then explained by what is happening: a launch,
 * a reward, a purchase in the shop or a win in a level. State spanning several writes, such as a
 * win's coins awaiting their matching record, is settled at the end of the reward or the frame.
 * Attaching after a restart compares the reopened store with the copy before watching resumes.
 * After most mismatches the copy takes the new value, so one fault is not reported again and
 * again.
 */
#include "ProgressLedger.h"

#include "SceneProbe.h"
#include "storage/SettingsStore.h"

namespace morvanta::soak {

namespace {
constexpr int kLastLevel = 14;
constexpr size_t kMaxFailures = 20;
// Purchases that, once owned, must stay owned.
const char* const kOwnedKeys[] = {"tank2", "tank3", "radar"};

bool isPrice(int delta) {
    return delta == -10 || delta == -20 || delta == -30;
}
}  // namespace

ProgressLedger::~ProgressLedger() {
    detach();
}

void ProgressLedger::attach() {
    mv::SettingsStore& store = mv::SettingsStore::shared();
    // A first attach has nothing to compare with and simply takes the stored values.
    if (_known) {
        // After a restart the store was read back from disk: nothing may be lost.
        if (store.getInt("coins") != _coins) {
            fail("coins " + std::to_string(store.getInt("coins")) + " after a restart, expected " +
                 std::to_string(_coins));
        }
        if (store.getInt("unlocked") != _unlocked) {
            fail("unlocked " + std::to_string(store.getInt("unlocked")) +
                 " after a restart, expected " + std::to_string(_unlocked));
        }
        for (const auto& [key, owned] : _owned) {
            if (owned != 0 && !store.getBool(key)) {
                fail(key + " lost in a restart");
            }
        }
    }
    // Taken even after a mismatch, so later writes are measured from what the store really holds.
    takeStoredValues();
    // The observer captures this object, which is why the destructor detaches.
    store.setObserver([this](const mv::SettingsEvent& event) { onEvent(event); });
    _attached = true;
}

void ProgressLedger::takeStoredValues() {
    mv::SettingsStore& store = mv::SettingsStore::shared();
    _coins = store.getInt("coins");
    _unlocked = store.getInt("unlocked");
    for (const char* key : kOwnedKeys) {
        _owned[key] = store.getInt(key);
    }
    _known = true;
}

void ProgressLedger::detach() {
    if (_attached) {
        mv::SettingsStore::shared().setObserver({});
        _attached = false;
    }
}

void ProgressLedger::beginReward(bool shopRunning) {
    _inReward = true;
    // Remembered from before the call, so endReward can tell a missing credit from one that was
    // not due.
    _rewardDue = shopRunning;
    _rewardWrites = 0;
}

void ProgressLedger::endReward() {
    _inReward = false;
    // In the shop, both no credit and a double credit fail. Outside it, a credit is already
    // reported by onCoins as it is written.
    if (_rewardDue && _rewardWrites != 1) {
        fail("a reward in the shop was credited " + std::to_string(_rewardWrites) + " times");
    }
}

void ProgressLedger::endFrame(long frame) {
    _frame = frame;
    mv::SettingsStore& store = mv::SettingsStore::shared();
    // Catches a stored value that changed without the observer seeing it.
    if (store.getInt("coins") != _coins) {
        fail("stored coins " + std::to_string(store.getInt("coins")) + ", expected " +
             std::to_string(_coins));
        _coins = store.getInt("coins");
    }
    // Zero is a valid win without coins, so -1 stands for no pending win. The two writes of a win
    // must fall within the same frame.
    if (_pendingWinCoins >= 0) {
        fail("a win added coins without writing coinsCollected");
        _pendingWinCoins = -1;
    }
    // A level layer that is gone can no longer win; its address may be reused.
    if (SceneProbe::runningLevel() != _creditedLevel) {
        _creditedLevel = nullptr;
    }
}

void ProgressLedger::onEvent(const mv::SettingsEvent& event) {
    using Kind = mv::SettingsEvent::Kind;
    if (event.kind == Kind::Clear) {
        fail("the settings were cleared");
        return;
    }
    if (event.kind == Kind::Flush) {
        // A flush event carries its outcome in value, with 0 for failure.
        if (event.value == 0) {
            fail("a flush failed");
        }
        return;
    }
    if (event.key == "coins") {
        onCoins(event.value);
    } else if (event.key == "coinsCollected") {
        onCoinsCollected(event.value);
    } else if (event.key == "won") {
        onWon(event.value != 0);
    } else if (event.key == "unlocked") {
        onUnlocked(event.value);
    } else if (event.key == "level") {
        onLevel(event.value);
    } else if (_owned.count(event.key) != 0) {
        onNeverLowered(event.key, event.value);
    }
}

void ProgressLedger::onCoins(int value) {
    const int delta = value - _coins;
    // The copy moves on before the checks, as several of them return early and the next change
    // must be measured from this value.
    _coins = value;
    if (value < 0) {
        fail("coins became negative: " + std::to_string(value));
    }
    if (_launching) {
        if (value != 0) {
            fail("the first-run coins are " + std::to_string(value));
        }
        return;
    }
    // Tested before the shop, because a due reward arrives while the shop runs and would otherwise
    // be judged as a purchase.
    if (_inReward) {
        ++_rewardWrites;
        ++_rewardsCredited;
        if (!_rewardDue || delta != kReward) {
            fail("a reward changed coins by " + std::to_string(delta));
        }
        return;
    }
    if (SceneProbe::runningShop() != nullptr) {
        ++_purchases;
        // Going from 35 to 15 gives -20, which is a price; 35 to 30 gives -5, which is not.
        if (!isPrice(delta)) {
            fail("a shop change of coins by " + std::to_string(delta) + " is no price");
        }
        return;
    }
    if (GameScene* level = SceneProbe::runningLevel()) {
        // The level's address marks it as paid out, so a second coin write while that same level
        // runs is reported.
        if (_creditedLevel == level) {
            fail("coins added twice for one win (+" + std::to_string(delta) + ")");
        }
        _creditedLevel = level;
        if (delta < 0) {
            fail("a win lowered coins by " + std::to_string(-delta));
        }
        // Held until coinsCollected is written: coins going from 35 to 39 leave 4 here, and that
        // write must then also be 4.
        _pendingWinCoins = delta;
        return;
    }
    fail("coins changed by " + std::to_string(delta) + " outside a win, reward or purchase");
}

void ProgressLedger::onCoinsCollected(int value) {
    if (_launching) {
        return;
    }
    // The game must write coins before coinsCollected; the other order arrives here with nothing
    // pending.
    if (_pendingWinCoins < 0) {
        fail("coinsCollected written without a win");
    } else if (value != _pendingWinCoins) {
        fail("coinsCollected " + std::to_string(value) + " but the win added " +
             std::to_string(_pendingWinCoins));
    }
    _pendingWinCoins = -1;
}

void ProgressLedger::onWon(bool won) {
    if (_launching) {
        return;
    }
    if (SceneProbe::runningLevel() == nullptr) {
        fail("an outcome written outside a level");
    }
    if (won) {
        ++_wins;
    } else {
        ++_losses;
    }
}

void ProgressLedger::onUnlocked(int value) {
    if (!_launching && value < _unlocked) {
        fail("unlocked lowered from " + std::to_string(_unlocked) + " to " + std::to_string(value));
    }
    // One past the last level is allowed, so 15 passes and 16 fails.
    if (value > kLastLevel + 1) {
        fail("unlocked beyond the last level: " + std::to_string(value));
    }
    _unlocked = value;
}

void ProgressLedger::onLevel(int value) {
    if (_launching) {
        return;  // the first-run values write "level" before "unlocked"
    }
    // The upper limit is the last real level, one lower than the highest value unlocked may take.
    if (value < 1 || value > kLastLevel) {
        fail("level " + std::to_string(value) + " does not exist");
    } else if (value > _unlocked) {
        fail("level " + std::to_string(value) + " chosen while only " + std::to_string(_unlocked) +
             " is unlocked");
    }
}

void ProgressLedger::onNeverLowered(const std::string& key, int value) {
    // Just a fall from owned to 0 is a failure; writing an owned item again is allowed.
    if (!_launching && _owned[key] != 0 && value == 0) {
        fail(key + " was taken back");
    }
    _owned[key] = value;
}

void ProgressLedger::fail(const std::string& what) {
    // Further failures are dropped once 20 are held, which bounds the list when one fault sets off
    // many.
    if (_failures.size() < kMaxFailures) {
        _failures.push_back("frame " + std::to_string(_frame) + ": " + what);
    }
}

}  // namespace morvanta::soak
