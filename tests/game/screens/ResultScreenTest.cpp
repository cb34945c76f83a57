// The result screen: unlocking, the coins of the level, the buttons, the
// jingle with the interstitial rhythm, and its three exits.

#include <gtest/gtest.h>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "core/nodes/Label.h"
#include "core/nodes/Sprite.h"
#include "level/GameScene.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"

using namespace screens_test;

namespace {

// Builds the result screen from a stored outcome and checks what it shows, stores and opens. An
// Outcome is passed to show(), which writes it to the shared settings, restarts the director and
// runs a new GameOverScene. The tests then read the layer at once, or tap its buttons and advance
// the harness clock until the jingle, the advert or the next screen is due. Settings and activity
// calls are the state they share, so a test that counts calls over several screens clears them in
// between.
struct Outcome {
    bool won;
    int level;
    int unlocked = 1;
    int coinsCollected = 0;
    bool soundOn = true;
};

class ResultScreenTest : public ::testing::Test {
  protected:
    // The settings must be written before createScene, since the screen takes its outcome from
    // them. Restarting the director lets one test call this many times; each call gives a new
    // layer, so finish with the old one first. Returns null if the tagged child is not a
    // GameOverScene.
    GameOverScene* show(const Outcome& o) {
        mv::SettingsStore& store = mv::SettingsStore::shared();
        store.setBool("won", o.won);
        store.setInt("level", o.level);
        store.setInt("unlocked", o.unlocked);
        store.setInt("coinsCollected", o.coinsCollected);
        store.setBool("sound", o.soundOn);
        restartDirector();
        h.run(GameOverScene::createScene());
        mv::Scene* scene = mv::Director::getInstance().getRunningScene();
        return dynamic_cast<GameOverScene*>(scene->getChildByTag(GameOverScene::kTag));
    }
    static std::vector<mv::MenuItem*> buttons(GameOverScene* layer) {
        return childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(layer));
    }

    // Declared before the harness, so the activity is in place when the harness is built and is
    // destroyed after it.
    InstalledActivity activity;
    mv::test::EngineTestHarness h;
};

TEST_F(ResultScreenTest, AWinUnlocksTheNextLevelButNeverLowersTheUnlock) {
    struct Case {
        Outcome outcome;
        int unlockedAfter;
    };
    // A win stores the larger of the old unlock and level + 1: winning 3 with 3 unlocked gives 4,
    // with 9 unlocked it stays 9, and winning 5 with only 2 unlocked jumps to 6. A loss changes
    // nothing.
    const Case cases[] = {
        {{true, 3, 3}, 4},    {{true, 3, 4}, 4},  {{true, 3, 9}, 9},
        {{true, 14, 14}, 15}, {{false, 3, 3}, 3}, {{true, 5, 2}, 6},
    };
    for (const Case& c : cases) {
        ASSERT_NE(show(c.outcome), nullptr);
        EXPECT_EQ(mv::SettingsStore::shared().getInt("unlocked"), c.unlockedAfter)
            << "level " << c.outcome.level << " unlocked " << c.outcome.unlocked;
    }
}

TEST_F(ResultScreenTest, SecondButtonIsGoneOnlyAfterWinningTheLastLevel) {
    struct Case {
        bool won;
        int level;
        bool secondVisible;
    };
    for (const Case& c : {Case{true, 14, false}, Case{false, 14, true}, Case{true, 13, true},
                          Case{false, 1, true}}) {
        auto items = buttons(show({c.won, c.level}));
        // The second item is hidden, not removed, so there are two items even after winning level
        // 14.
        ASSERT_EQ(items.size(), 2u);
        EXPECT_TRUE(items[0]->isVisible());
        EXPECT_EQ(items[1]->isVisible(), c.secondVisible) << c.won << " " << c.level;
        // A quarter and three quarters of a 1920 wide screen; the first button does not move to
        // the middle when the second is hidden.
        EXPECT_NEAR(items[0]->getPositionX(), 480.0f, 0.01f);
        EXPECT_NEAR(items[1]->getPositionX(), 1440.0f, 0.01f);
        EXPECT_NEAR(shownHeight(items[1]), 216.0f, 0.01f);
    }
}

TEST_F(ResultScreenTest, CoinsOfTheLevelShowOnlyAfterAWin) {
    // Zero coins on purpose: the label must still appear and read "0".
    GameOverScene* won = show({true, 2, 2, 0});
    auto* label = firstChildOfType<mv::Label>(won);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_NEAR(shownHeight(label), 54.0f, 0.01f);
    EXPECT_EQ(label->getPosition(), mv::Vec2(960, 216));
    auto sprites = childrenOfType<mv::Sprite>(won);
    ASSERT_EQ(sprites.size(), 3u);  // background, title and coin icon
    mv::Sprite* icon = nullptr;
    for (mv::Sprite* sprite : sprites) {
        // Sprites have no names to search by, so the coin icon is told apart by its z order of 2.
        if (sprite->getLocalZOrder() == 2)
            icon = sprite;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(shownHeight(icon), shownHeight(label), 0.01f);
    // The icon's centre lies one icon width left of the label's left edge. The width is the
    // content size, not the scaled width on screen.
    EXPECT_NEAR(icon->getPositionX(), 960.0f - shownWidth(label) / 2 - icon->getContentSize().width,
                0.01f);

    // Seven coins were collected, yet after a loss neither the label nor the coin icon is built,
    // which leaves two sprites.
    GameOverScene* lost = show({false, 2, 2, 7});
    EXPECT_EQ(firstChildOfType<mv::Label>(lost), nullptr);
    EXPECT_EQ(childrenOfType<mv::Sprite>(lost).size(), 2u);
}

TEST_F(ResultScreenTest, BannerShowsWhenTheScreenIsBuilt) {
    show({false, 1});
    EXPECT_EQ(activity->calls["setAdMobVisible"], 1);
}

TEST_F(ResultScreenTest, JingleAndInterstitialFollowTheRhythm) {
    struct Step {
        bool won;
        bool showAdBefore;
        bool soundOn;
        int interstitials;
        bool showAdAfter;
        const char* jingle;  // null: none
    };
    // With sound on, a loss flips showAd and shows the interstitial only if the flag was set, so
    // every second loss shows one; a win shows it each time and leaves the flag alone. With sound
    // off there is no jingle, no interstitial and no change of the flag.
    const Step steps[] = {
        {false, false, true, 0, true, "losing_sound.wav"},
        {false, true, true, 1, false, "losing_sound.wav"},
        {true, false, true, 1, false, "TADA.wav"},
        {true, true, true, 1, true, "TADA.wav"},
        {false, false, false, 0, false, nullptr},
        {false, true, false, 0, true, nullptr},
        {true, true, false, 0, true, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << "won " << s.won << " showAd " << s.showAdBefore << " sound " << s.soundOn);
        mv::SettingsStore::shared().setBool("showAd", s.showAdBefore);
        show({s.won, 1, 1, 0, s.soundOn});
        // Drops what building the screen recorded, so the counts below cover only the delayed
        // step.
        activity->calls.clear();
        h.audio().clear();
        // Brackets the delay: nothing has played after 0.5 s, and all is done by 0.7 s.
        h.advance(0.5);
        EXPECT_TRUE(h.audio().plays.empty());
        h.advance(0.2);
        EXPECT_EQ(activity->calls["showInterstitialAd"], s.interstitials);
        EXPECT_EQ(mv::SettingsStore::shared().getBool("showAd"), s.showAdAfter);
        ASSERT_EQ(h.audio().plays.size(), s.jingle ? 1u : 0u);
        if (s.jingle) {
            EXPECT_EQ(h.audio().playsOf(s.jingle), 1);
            EXPECT_FALSE(h.audio().plays[0].loop);
            EXPECT_EQ(h.audio().plays[0].volume, 1.0f);
        }
        h.advance(2.0);
        EXPECT_EQ(activity->calls["showInterstitialAd"], s.interstitials) << "runs once";
    }
}

TEST_F(ResultScreenTest, SecondButtonAdvancesTheLevelOnlyAfterAWin) {
    struct Case {
        bool won;
        int levelAfter;
    };
    for (const Case& c : {Case{true, 6}, Case{false, 5}}) {
        // Won and lost both start from level 5, so a next level stores 6 and a replay keeps 5. The
        // store is read right after the tap, before the transition ends.
        auto items = buttons(show({c.won, 5, 5}));
        h.tap(items[1]->getPosition());
        EXPECT_EQ(mv::SettingsStore::shared().getInt("level"), c.levelAfter) << c.won;
        h.advance(0.6);
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        EXPECT_NE(dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag)), nullptr);
    }
}

TEST_F(ResultScreenTest, HomeAndBackKeyOpenAFreshMainMenu) {
    auto items = buttons(show({true, 1}));
    h.tap(items[0]->getPosition());
    h.advance(0.6);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);

    show({false, 1});
    h.back();
    h.back();  // during the transition: nothing more
    h.advance(0.6);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
    // A depth of 1 shows that the menu took the result screen's place instead of being pushed
    // above it, and that the second back key popped nothing.
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
}

}  // namespace
