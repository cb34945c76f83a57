// The shop after every change: each button, lock and tag shows what the stored
// balance and purchases say, whatever led there.

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "base/SharedValues.h"

using namespace screens_test;

namespace {

/// One step of a visit to the shop.
enum class Op { Tap1, Tap2, Tap3, TapRadar, Reward };

// Replays taps and rewards on an open shop and compares every product with the settings store
// after each step.
class ShopRefreshTest : public ShopFixture {
  protected:
    void play(Op op) {
        switch (op) {
            case Op::Tap1:
                tapButton(Tank1);
                break;
            case Op::Tap2:
                tapButton(Tank2);
                break;
            case Op::Tap3:
                tapButton(Tank3);
                break;
            case Op::TapRadar:
                tapButton(Armor);
                break;
            case Op::Reward:
                // Grants the reward directly, without going through the video offer.
                shop->rewardPlayer();
                break;
        }
    }
    /// Checks every product against the store, worked out here on its own.
    void expectShopMatchesTheStore(const std::string& where) const {
        SCOPED_TRACE(where);
        const mv::SettingsStore& store = mv::SettingsStore::shared();
        // Read afresh on each call, so the expected state follows what the last step stored and
        // not what the shop shows.
        const int coins = store.getInt("coins");
        const bool tank2 = store.getBool("tank2");
        const bool tank3 = store.getBool("tank3");
        const bool radar = store.getBool("radar");
        EXPECT_EQ(_coins, coins);
        EXPECT_EQ(balance()->getString(), std::to_string(coins));
        EXPECT_TRUE(button(Tank1)->isEnabled());
        // Owning an item keeps its button open whatever the balance. Model 3 also needs model 2:
        // with 60 coins and nothing bought the flags are true, false, true.
        EXPECT_EQ(enabled(),
                  (std::vector<bool>{tank2 || coins >= 10, tank2 && (tank3 || coins >= 20),
                                     radar || coins >= 30}));
        EXPECT_EQ(locked(), !tank2);
        expectPrice(Tank2, tank2 ? "" : "10");
        expectPrice(Tank3, tank3 ? "" : "20");
        // Unlike the model tags, the radar's tag must remain after the purchase, without its price
        // text. The ASSERT leaves only this helper; the calling loop goes on.
        mv::Layer* radarTag = priceTagOf(Armor);
        ASSERT_NE(radarTag, nullptr);
        EXPECT_EQ(priceText(radarTag), radar ? "" : "30");
        EXPECT_EQ(childrenOfType<mv::Sprite>(radarTag).size(), 1u);  // the coin or the mark
    }
    /// A shown price tag with `price`, or none shown when `price` is empty.
    void expectPrice(Button b, const std::string& price) const {
        mv::Layer* tag = priceTagOf(b);
        // A missing tag and a hidden one both count as showing no price.
        const bool shown = tag != nullptr && tag->isVisible();
        EXPECT_EQ(shown, !price.empty()) << b;
        if (shown) {
            EXPECT_EQ(priceText(tag), price) << b;
        }
    }
};

TEST_F(ShopRefreshTest, EveryChangeLeavesTheShopAsTheStoreSays) {
    struct Case {
        const char* name;
        ShopSettings settings;
        std::vector<Op> ops;
    };
    // The inner braces fill ShopSettings in order: coins, tank2, tank3, radar. In the first case
    // 60 coins drop to 50 with model 2 and to 30 with model 3.
    const Case cases[] = {
        {"everything bought in turn from 60",
         {60},
         {Op::Tap2, Op::Tap3, Op::Reward, Op::Reward, Op::TapRadar, Op::Tap1}},
        {"radar first from 35", {35}, {Op::TapRadar, Op::Tap2, Op::Reward, Op::Tap2, Op::Tap3}},
        {"rewards up from nothing",
         {0},
         {Op::Reward, Op::Reward, Op::Tap2, Op::Reward, Op::Reward, Op::Reward, Op::Reward,
          Op::Tap3, Op::Reward}},
        {"taps on shut buttons change nothing", {5}, {Op::Tap3, Op::TapRadar, Op::Tap2}},
        {"model 2 owned, one short of model 3", {19, true}, {Op::Tap3, Op::Reward, Op::Tap3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openShop(c.settings), nullptr);
        // Checks the freshly built shop first, so a fault in building is not blamed on step 0.
        expectShopMatchesTheStore("built");
        for (size_t i = 0; i < c.ops.size(); ++i) {
            play(c.ops[i]);
            expectShopMatchesTheStore("after step " + std::to_string(i));
        }
    }
}

TEST_F(ShopRefreshTest, ModelThreeOwnedWithoutModelTwoStaysLocked) {
    // A store that says model 3 is bought but model 2 is not: the lock and the
    // shut button follow model 2, and model 3 shows no price.
    openShop({100, false, true});
    EXPECT_TRUE(locked());
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true}));
    // Stricter than expectPrice: here the tag must not exist at all, not merely be hidden.
    EXPECT_EQ(priceTagOf(Tank3), nullptr);
    tapButton(Tank2);
    EXPECT_FALSE(locked());
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    // Starts after model 2 was bought, so that purchase is not in the log.
    SettingsLog log;
    tapButton(Tank3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"tank=3", "flush"}));
    // 100 less the 10 for model 2; choosing the model 3 already owned costs nothing.
    EXPECT_EQ(_coins, 90);
}

TEST_F(ShopRefreshTest, EachTapFlushesOnceAfterAllItsWrites) {
    struct Case {
        const char* name;
        ShopSettings settings;
        Button tap;
        // Compared as a whole, so order counts too. An empty list means that the tap neither
        // writes nor flushes, as with the owned radar.
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"model 1", {0}, Tank1, {"tank=1", "flush"}},
        {"owned model 3", {0, true, true}, Tank3, {"tank=3", "flush"}},
        {"owned radar", {0, true, true, true}, Armor, {}},
        {"model 2 bought", {12}, Tank2, {"tank2=1", "coins=2", "tank=2", "flush"}},
        {"radar bought", {31}, Armor, {"coins=1", "radar=1", "flush"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openShop(c.settings);
        // Created after openShop, which stores settings itself, and gone before the next case
        // opens its shop.
        SettingsLog log;
        tapButton(c.tap);
        EXPECT_EQ(log.events, c.writes);
    }
}

}  // namespace
