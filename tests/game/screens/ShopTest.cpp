// The shop: states built from the settings, purchases, selection and leaving.

#include <cmath>

#include "ShopFixture.h"
#include "base/SharedValues.h"
#include "core/nodes/TransitionScene.h"

using namespace screens_test;

namespace {

using ShopTest = ShopFixture;

// These tests open the shop from chosen stored settings and compare its buttons, price tags, lock,
// balance and selector with worked values. Most go through openShop, then tap buttons and read the
// screen, the global _coins and the settings store, which must agree after a purchase. Tests that
// check writes create a SettingsLog after opening the shop, so it records the taps and the order
// of their writes, with the flush last. The final test builds a real scene stack instead, because
// leaving the shop means popping it.
TEST_F(ShopTest, StatesFollowTheBalanceAndWhatIsOwned) {
    struct Case {
        const char* name;
        // Filled by position: coins, then ownership of model 2, model 3 and the radar, then the
        // stored model and the sound switch. Values left out keep their defaults.
        ShopSettings settings;
        std::vector<bool> enabled;  // model 2, model 3, radar
        bool lock;
        std::vector<std::string> prices;  // model 2, model 3, radar ("-": no tag)
    };
    // Prices are 10, 20 and 30. With 35 coins the radar is enabled but model 3 is not, though it
    // costs 20: it stays locked until model 2 is owned. An owned item stays enabled even with 0
    // coins.
    const Case cases[] = {
        {"fresh", {0}, {false, false, false}, true, {"10", "20", "30"}},
        {"ten", {10}, {true, false, false}, true, {"10", "20", "30"}},
        {"thirty-five", {35}, {true, false, true}, true, {"10", "20", "30"}},
        {"forty-five, model 2 owned", {45, true}, {true, true, true}, false, {"-", "20", "30"}},
        {"radar owned, broke", {0, true, true, true}, {true, true, true}, false, {"-", "-", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openShop(c.settings), nullptr);
        EXPECT_EQ(enabled(), c.enabled);
        EXPECT_TRUE(button(Tank1)->isEnabled());
        EXPECT_EQ(locked(), c.lock);
        const Button priced[] = {Tank2, Tank3, Armor};
        for (size_t i = 0; i < 3; ++i) {
            mv::Layer* tag = priceTagOf(priced[i]);
            // A missing tag reads "-", which differs from a tag with no price text. An owned model
            // opens without a tag, while the owned radar keeps one whose text is empty.
            EXPECT_EQ(tag ? priceText(tag) : "-", c.prices[i]) << i;
        }
        EXPECT_EQ(balance()->getString(), std::to_string(c.settings.coins));
        EXPECT_EQ(_coins, c.settings.coins);
    }
}

TEST_F(ShopTest, LayoutOfButtonsTagsAndBalance) {
    openShop({0});
    // The four buttons stand at fifths of the 1920 wide screen: 1920 / 5 = 384, then 768, 1152 and
    // 1536.
    const float xs[] = {384, 768, 1152, 1536};
    const Button models[] = {Tank1, Tank2, Tank3, Armor};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(button(models[i])->getPositionX(), xs[i], 0.01f);
        EXPECT_NEAR(button(models[i])->getPositionY(), 540.0f, 0.01f);
        EXPECT_NEAR(shownHeight(button(models[i])), 270.0f, 0.01f);
    }
    EXPECT_NEAR(shownHeight(button(Exit)), 135.0f, 0.01f);
    EXPECT_NEAR(button(Exit)->getPositionX(), 1920.0f - shownWidth(button(Exit)), 0.01f);
    EXPECT_NEAR(button(VideoOffer)->getPositionX(), 960.0f, 0.01f);

    mv::MenuItem* tank2 = button(Tank2);
    mv::Layer* tag = priceTagOf(Tank2);
    ASSERT_NE(tag, nullptr);
    EXPECT_NEAR(tag->getContentSize().width, 0.8f * shownWidth(tank2), 0.01f);
    EXPECT_NEAR(tag->getContentSize().height, 0.2f * shownHeight(tank2), 0.01f);
    // With a button 270 high, the tag is 0.2 * 270 = 54 high and sits at 540 - 202.5 = 337.5, the
    // same height as the selector checked below.
    EXPECT_NEAR(tag->getPositionY(), 540.0f - 0.75f * shownHeight(tank2), 0.01f);
    EXPECT_NEAR(shownHeight(firstChildOfType<mv::Label>(tag)), tag->getContentSize().height, 0.01f);

    mv::Sprite* icon = coinIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(shownHeight(icon), 72.0f, 0.01f);
    // Positions are centres here, so half the shown size is taken off to reach the edge: the icon
    // keeps a margin of 25 on the left and at the bottom.
    EXPECT_NEAR(icon->getPositionX() - shownWidth(icon) / 2, 25.0f, 0.01f);
    EXPECT_NEAR(icon->getPositionY() - shownHeight(icon) / 2, 25.0f, 0.01f);
    mv::Label* label = balance();
    EXPECT_NEAR(shownHeight(label), 72.0f, 0.01f);
    // The label's left edge lies one icon width right of the icon's centre, which leaves a gap of
    // half an icon between the two.
    EXPECT_NEAR(label->getPositionX(),
                icon->getPositionX() + shownWidth(label) / 2 + shownWidth(icon), 0.01f);
    EXPECT_NEAR(selector()->getPositionY(), 540.0f - 0.75f * 270.0f, 0.01f);
}

TEST_F(ShopTest, SelectorFollowsTheStoredModelAlone) {
    struct Case {
        int tank;
        Button under;
    };
    // Values outside 1 to 3 are clamped: 0 shows model 1 and 7 shows model 3. No model is owned in
    // these runs, so ownership plays no part in the placing.
    for (const Case& c :
         {Case{0, Tank1}, Case{1, Tank1}, Case{2, Tank2}, Case{3, Tank3}, Case{7, Tank3}}) {
        openShop({0, false, false, false, c.tank});
        EXPECT_NEAR(selector()->getPositionX(), button(c.under)->getPositionX(), 0.01f) << c.tank;
    }
}

TEST_F(ShopTest, BuyingModel2WithTenCoins) {
    openShop({10});
    SettingsLog log;
    tapButton(Tank2);
    // The new ownership, the reduced balance and the choice are all written before the single
    // flush, so they reach the disk together.
    EXPECT_EQ(log.events, (std::vector<std::string>{"tank2=1", "coins=0", "tank=2", "flush"}));
    EXPECT_EQ(_coins, 0);
    EXPECT_FALSE(locked());
    // Model 3 is no longer locked, yet stays disabled because 0 coins do not cover its 20.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    // The tag is hidden, not removed, so it can still be found here; a shop opened with model 2
    // already owned has no such tag.
    EXPECT_FALSE(priceTagOf(Tank2)->isVisible());
    EXPECT_EQ(balance()->getString(), "0");
    EXPECT_EQ(h.audio().playsOf("CASH1.WAV"), 1);

    const float from = button(Tank1)->getPositionX();
    const float to = button(Tank2)->getPositionX();
    const float y = selector()->getPositionY();
    // The selector slides: it is between the buttons after 0.1 s and has arrived by 0.22 s,
    // without changing height.
    h.advance(0.1);
    EXPECT_GT(selector()->getPositionX(), from);
    EXPECT_LT(selector()->getPositionX(), to);
    h.advance(0.12);
    EXPECT_NEAR(selector()->getPositionX(), to, 0.01f);
    EXPECT_EQ(selector()->getPositionY(), y);
}

TEST_F(ShopTest, BuyingModel2WithThirtyFiveFreesModel3AndPricesOutTheRadar) {
    // 35 - 10 leaves 25, enough for model 3 at 20 but short of the radar's 30, so one purchase
    // turns one button on and another off.
    openShop({35});
    tapButton(Tank2);
    EXPECT_EQ(_coins, 25);
    EXPECT_FALSE(locked());
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 25);
}

TEST_F(ShopTest, BuyingModel3WithFortyFive) {
    // Model 2 must be owned already, or model 3 would be locked whatever the balance.
    openShop({45, true});
    SettingsLog log;
    tapButton(Tank3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"tank3=1", "coins=25", "tank=3", "flush"}));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(priceTagOf(Tank3)->isVisible());
    EXPECT_EQ(balance()->getString(), "25");
}

TEST_F(ShopTest, BuyingTheRadarMarksItBoughtOnce) {
    openShop({30});
    SettingsLog log;
    tapButton(Armor);
    // The radar is not a model, so no "tank" is written and the selection stays as it was.
    EXPECT_EQ(log.events, (std::vector<std::string>{"coins=0", "radar=1", "flush"}));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
    mv::Layer* tag = priceTagOf(Armor);
    ASSERT_NE(tag, nullptr);
    EXPECT_NEAR(tag->getPositionX(),
                button(Armor)->getPositionX() - tag->getContentSize().width / 2, 0.01f);
    // Unlike a bought model's tag, this one stays in use: the price label is gone and a single
    // sprite takes its place.
    EXPECT_EQ(firstChildOfType<mv::Label>(tag), nullptr);
    EXPECT_EQ(childrenOfType<mv::Sprite>(tag).size(), 1u);  // the bought mark
    EXPECT_EQ(h.audio().playsOf("CASH1.WAV"), 1);

    // Emptying the log leaves just the second tap to judge: it must write nothing, and the sound
    // count must stay at 1.
    log.events.clear();
    tapButton(Armor);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(_coins, 0);
    EXPECT_EQ(h.audio().playsOf("CASH1.WAV"), 1);
}

TEST_F(ShopTest, ABalanceTextKeepsItsCentreAfterAPurchase) {
    openShop({45, true});
    const float centre = balance()->getPositionX();
    tapButton(Tank3);
    // The text changes from 45 to 25, but the label must not be laid out again, so the position is
    // compared exactly.
    EXPECT_EQ(balance()->getPositionX(), centre);
}

TEST_F(ShopTest, SelectingAnOwnedModelOnlyStoresTheChoice) {
    openShop({50, true, false, false, 2});
    SettingsLog log;
    tapButton(Tank1);
    tapButton(Tank2);
    // Each choice is flushed on its own, and no coins are written although 50 would pay for model
    // 2 again.
    EXPECT_EQ(log.events, (std::vector<std::string>{"tank=1", "flush", "tank=2", "flush"}));
    EXPECT_EQ(_coins, 50);
    EXPECT_EQ(h.audio().plays.size(), 0u);
}

TEST_F(ShopTest, NoPurchaseSoundWithSoundOff) {
    openShop({100, false, false, false, 1, false});
    // The order matters, since model 2 unlocks model 3. All three purchases go through: 100 - 10 -
    // 20 - 30 = 40.
    tapButton(Tank2);
    tapButton(Tank3);
    tapButton(Armor);
    EXPECT_EQ(_coins, 40);
    EXPECT_EQ(h.audio().plays.size(), 0u);
}

TEST_F(ShopTest, VideoOfferButtonOnlyWhenAVideoIsReady) {
    for (bool ready : {true, false}) {
        // Set before the shop opens, so that the new shop finds it. The button exists either way;
        // only its visibility differs.
        activity->rewardedReady = ready;
        openShop({0});
        EXPECT_EQ(button(VideoOffer)->isVisible(), ready);
    }
}

TEST_F(ShopTest, ExitAndBackKeyPopTheShop) {
    for (bool useBackKey : {false, true}) {
        // Each round needs a new stack: a plain scene below and the shop above, so that one pop
        // leaves exactly one scene.
        restartDirector();
        h.run(mv::Scene::create());
        mv::Director::getInstance().pushScene(mv::TransitionFlipY(0.5f, SetupScene::createScene()));
        h.step();
        h.back();  // the transition plays: the key does nothing
        // 0.6 s outlasts the 0.5 s transition. A stack still holding two scenes then proves that
        // the early back key was ignored, and the running scene is the shop's own rather than the
        // transition.
        h.advance(0.6);
        ASSERT_EQ(mv::Director::getInstance().getSceneStackSize(), 2u);
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        // This test does not use openShop, so it sets the fixture's shop itself before tapping a
        // button.
        shop = dynamic_cast<SetupScene*>(running->getChildByTag(SetupScene::kTag));
        ASSERT_NE(shop, nullptr);
        if (useBackKey) {
            h.back();
        } else {
            tapButton(Exit);
        }
        EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u) << useBackKey;
    }
}

}  // namespace
