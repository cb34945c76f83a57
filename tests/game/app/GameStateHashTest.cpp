// The replay fingerprint's view of the game: it stays while nothing changes
// and shows a zombie moved by one unit, a turn, a death, a coin or a setting.

#include "app/GameStateHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeFigures.h"
#include "base/SettingsKeys.h"
#include "storage/SettingsStore.h"
#include "system/StateHash.h"

namespace {

// Returns a new set on each call, so a change made to one set never reaches another. The zombies
// differ in kind and position, which is what makes a swap of two of them visible.
FakeFigures threeZombies() {
    FakeFigures figures;
    figures.hero = FakeFigure::make(0, {320.0f, 240.0f});
    figures.zombies = {FakeFigure::make(1, {100.0f, 100.0f}), FakeFigure::make(4, {500.0f, 80.0f}),
                       FakeFigure::make(6, {40.0f, 400.0f})};
    return figures;
}

// Starts from a new hash each time, so the result depends on the figures alone and not on earlier
// calls.
std::string hexOf(const FakeFigures& figures) {
    mv::StateHash hash;
    GameStateHash::addFigures(hash, figures);
    return hash.hex();
}

TEST(GameStateHash, StaysWhileNothingChanges) {
    FakeFigures figures = threeZombies();
    const std::string before = hexOf(figures);
    EXPECT_EQ(hexOf(figures), before);
    // Values set to what they already are change nothing either.
    figures.setPosition(1, figures.position(1));
    figures.setRotation(LevelFigures::kHero, figures.rotation(LevelFigures::kHero));
    EXPECT_EQ(hexOf(figures), before);
}

TEST(GameStateHash, ShowsEveryChangeOfAFigure) {
    using Change = std::function<void(FakeFigures&)>;
    // Each row changes a single aspect, so a failure names what the fingerprint leaves out. The
    // last row keeps all the figures and alters only their order.
    const std::vector<std::pair<std::string, Change>> changes = {
        {"zombie 0 one unit right", [](FakeFigures& f) { f.zombies[0].position.x += 1.0f; }},
        {"zombie 1 one unit up", [](FakeFigures& f) { f.zombies[1].position.y += 1.0f; }},
        {"zombie 2 one unit left", [](FakeFigures& f) { f.zombies[2].position.x -= 1.0f; }},
        {"the hero one unit down", [](FakeFigures& f) { f.hero.position.y -= 1.0f; }},
        {"zombie 1 turned a degree", [](FakeFigures& f) { f.zombies[1].rotation = 1.0f; }},
        {"the hero turned", [](FakeFigures& f) { f.hero.rotation = 90.0f; }},
        {"zombie 2 dead", [](FakeFigures& f) { f.forgetZombies({2}); }},
        {"zombie 0 chasing", [](FakeFigures& f) { f.zombies[0].chasing = true; }},
        {"zombie 0 blocked", [](FakeFigures& f) { f.zombies[0].stuck = true; }},
        {"zombie 1 swimming", [](FakeFigures& f) { f.zombies[1].swimming = true; }},
        {"zombie 2 biting", [](FakeFigures& f) { f.zombies[2].biting = true; }},
        {"zombie 0 waiting", [](FakeFigures& f) { f.zombies[0].wait = 3.0f; }},
        {"zombie 1 with a goal",
         [](FakeFigures& f) {
             f.zombies[1].goal = {7.0f, 9.0f};
         }},
        {"zombies 0 and 1 swapped", [](FakeFigures& f) { std::swap(f.zombies[0], f.zombies[1]); }},
    };
    const std::string before = hexOf(threeZombies());
    for (const auto& [what, change] : changes) {
        // A fresh set for each row: if changes piled up, an earlier one would hide a later one
        // that the fingerprint misses.
        FakeFigures figures = threeZombies();
        change(figures);
        EXPECT_NE(hexOf(figures), before) << what;
    }
}

TEST(GameStateHash, ShowsEveryStoredSetting) {
    mv::SettingsStore store;
    // Holds the store by reference, so each call sees the writes made since the last one.
    const auto hexOfStore = [&store] {
        mv::StateHash hash;
        GameStateHash::addStore(hash, store);
        return hash.hex();
    };
    std::string last = hexOfStore();
    EXPECT_EQ(hexOfStore(), last);
    for (const SettingsKeys::FirstRunValue& setting : SettingsKeys::kFirstRunValues) {
        // Writing one more than the value just read guarantees a change, whatever the key held; a
        // fixed number could equal the old value.
        store.setInt(setting.key, store.getInt(setting.key) + 1);
        const std::string now = hexOfStore();
        EXPECT_NE(now, last) << setting.key;
        // The reference moves along with the writes, so each key is compared with the state right
        // before it and has to show by its own change.
        last = now;
    }
    // The marker is written as a bool, so it is checked apart from the loop of ints, against the
    // fingerprint left by the last of them.
    store.setBool(SettingsKeys::kNotFirstRead, true);
    EXPECT_NE(hexOfStore(), last) << SettingsKeys::kNotFirstRead;
}

}  // namespace
