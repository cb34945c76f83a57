// The soak's rules on the stored progress: each broken rule is caught, and
// the writes of a real win, purchase or reward pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineTestHarness.h"
#include "ProgressLedger.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "screens/HelloWorld.h"
#include "screens/SetupScene.h"
#include "storage/SettingsStore.h"

namespace {

using morvanta::soak::ProgressLedger;

// A table of small scripts writes to the settings store while a ProgressLedger watches, and the
// ledger's first failure is compared with the expected text. The screen matters because the same
// change of coins may be right on one and wrong on another, so sceneFor starts a real scene before
// the ledger is attached. Each case starts from the same stored progress in a new harness. A
// separate test covers detaching and attaching again, where the ledger must notice progress that
// changed in between.
enum class Screen { MainMenu, Level, Shop };

struct Case {
    const char* name;
    Screen screen;
    // The script gets the ledger as well as the store, because a reward has to be announced with
    // beginReward and closed with endReward around its write.
    std::function<void(mv::SettingsStore&, ProgressLedger&)> act;
    const char* failure;  // a part of the expected failure; empty when all is well
};

// Every case starts with 20 coins, level 3 unlocked, level 1 chosen and model 2 owned. In the
// shop, a fall from 20 to 0 matches the price 20, while a fall to 13 is 7 and matches none. A fall
// to -10 is 30, which is a price, so that case fails on the sign alone.
const Case kCases[] = {
    {"a win adds the level's coins", Screen::Level,
     [](mv::SettingsStore& s, ProgressLedger&) {
         // 20 + 7 = 27, so the gain equals the coinsCollected written right after it.
         s.setInt("coins", 27);
         s.setInt("coinsCollected", 7);
         s.setBool("won", true);
     },
     ""},
    {"a win credited twice", Screen::Level,
     [](mv::SettingsStore& s, ProgressLedger&) {
         s.setInt("coins", 27);
         s.setInt("coinsCollected", 7);
         // The same 7 is added again, 27 + 7 = 34, with no new level started in between, so it
         // counts as the same win.
         s.setInt("coins", 34);
         s.setInt("coinsCollected", 7);
     },
     "coins added twice for one win"},
    {"a win whose coins differ from coinsCollected", Screen::Level,
     [](mv::SettingsStore& s, ProgressLedger&) {
         s.setInt("coins", 27);
         // The coins rose by 27 - 20 = 7, but 6 is reported as collected.
         s.setInt("coinsCollected", 6);
     },
     "coinsCollected 6 but the win added 7"},
    {"a purchase at a price", Screen::Shop,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setInt("coins", 0); }, ""},
    {"a shop change that is no price", Screen::Shop,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setInt("coins", 13); }, "is no price"},
    {"a reward in the shop", Screen::Shop,
     [](mv::SettingsStore& s, ProgressLedger& l) {
         // True means the reward is expected to be credited: one rise of 5, from 20 to 25, before
         // endReward.
         l.beginReward(true);
         s.setInt("coins", 25);
         l.endReward();
     },
     ""},
    {"a reward in the shop that is lost", Screen::Shop,
     [](mv::SettingsStore&, ProgressLedger& l) {
         // Nothing is written between the two calls, so the loss can only show when the reward
         // ends.
         l.beginReward(true);
         l.endReward();
     },
     "credited 0 times"},
    {"a reward outside the shop that is credited", Screen::MainMenu,
     [](mv::SettingsStore& s, ProgressLedger& l) {
         // The same rise of 5 that passes in the shop is a failure here, because false says that
         // no credit is due.
         l.beginReward(false);
         s.setInt("coins", 25);
         l.endReward();
     },
     "a reward changed coins by 5"},
    {"coins changed on the main menu", Screen::MainMenu,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setInt("coins", 21); },
     "outside a win, reward or purchase"},
    {"negative coins", Screen::Shop,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setInt("coins", -10); }, "negative"},
    {"unlocked lowered", Screen::MainMenu,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setInt("unlocked", 2); }, "unlocked lowered"},
    {"a purchase taken back", Screen::MainMenu,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setBool("tank2", false); }, "taken back"},
    {"a level beyond the unlocked ones", Screen::MainMenu,
     [](mv::SettingsStore& s, ProgressLedger&) { s.setInt("level", 5); }, "only 3 is unlocked"},
    {"the settings cleared", Screen::MainMenu,
     [](mv::SettingsStore& s, ProgressLedger&) { s.clear(); }, "cleared"},
};

mv::Scene* sceneFor(Screen screen) {
    switch (screen) {
        case Screen::Level:
            return GameScene::createScene();
        case Screen::Shop:
            return SetupScene::createScene();
        // The main menu leaves the switch for the return below, which also gives the function a
        // result on every path.
        case Screen::MainMenu:
            break;
    }
    return HelloWorld::createScene();
}

TEST(ProgressLedgerTest, CatchesEachBrokenRule) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mv::test::EngineTestHarness h(mv::Size(1280, 720));
        mv::SettingsStore& store = mv::SettingsStore::shared();
        // These values are stored before the ledger is attached, so they are its starting point
        // and are not judged as changes.
        store.setInt("coins", 20);
        store.setInt("unlocked", 3);
        store.setInt("level", 1);
        store.setBool("tank2", true);
        h.run(sceneFor(c.screen));
        ProgressLedger ledger;
        ledger.attach();
        c.act(store, ledger);
        // Only the first failure is kept, and the empty list is handled apart because front()
        // needs an element.
        const std::string failures =
            ledger.failures().empty() ? std::string() : ledger.failures().front();
        // A passing case is compared with the empty string, so an unexpected failure is printed in
        // full; a failing case needs only to contain the given part.
        if (std::string(c.failure).empty()) {
            EXPECT_EQ(failures, "");
        } else {
            EXPECT_NE(failures.find(c.failure), std::string::npos) << failures;
        }
    }
}

TEST(ProgressLedgerTest, ARestartMustFindTheSameProgress) {
    mv::test::EngineTestHarness h(mv::Size(1280, 720));
    mv::SettingsStore& store = mv::SettingsStore::shared();
    store.setInt("coins", 20);
    ProgressLedger ledger;
    ledger.attach();
    ledger.detach();
    store.setInt("coins", 15);  // changed behind the ledger's back, as a lost write would
    // Attaching again compares the store with the progress known at the detach: 15 now against 20
    // then. This must give exactly one failure, which also shows that the first attach gave none.
    ledger.attach();
    ASSERT_EQ(ledger.failures().size(), 1u);
    EXPECT_NE(ledger.failures()[0].find("after a restart"), std::string::npos);
}

}  // namespace
