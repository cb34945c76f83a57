// Keyboard and gamepad use of every menu: the first arrow shows the focus on
// the screen's first button (the play button on the main menu), each arrow then moves it to the
// nearest button that way (staying put where there is none), and Enter presses the focused button.
// Disabled buttons (locked levels, wares too dear) are passed over.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "ShopFixture.h"
#include "core/director/Director.h"
#include "core/menus/Button.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemToggle.h"
#include "core/nodes/LayerGradient.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"

using namespace screens_test;
using Key = mv::KeyCode;

namespace {

void press(mv::test::EngineTestHarness& h, Key key) {
    mv::InputEvent e;
    e.key = key;
    e.type = mv::InputEvent::Type::KeyPressed;
    mv::Director::getInstance().queueInput(e);
    e.type = mv::InputEvent::Type::KeyReleased;
    mv::Director::getInstance().queueInput(e);
    h.step();
}

mv::Node* focused() {
    mv::Director& director = mv::Director::getInstance();
    return director.getFocusNavigator().focused(director.getRunningScene());
}

/// One key and the button it must leave the focus on.
struct Move {
    Key key;
    mv::Node* expected;
};

void expectFocusWalk(mv::test::EngineTestHarness& h, const std::vector<Move>& moves) {
    int index = 0;
    for (const Move& move : moves) {
        press(h, move.key);
        EXPECT_EQ(focused(), move.expected) << "after key " << index;
        ++index;
    }
}

}  // namespace

TEST(MenuFocusTest, MainMenu) {
    mv::test::EngineTestHarness h(mv::Size(2340, 1080));
    mv::SettingsStore::shared().setBool("sound", true);
    h.run(HelloWorld::createScene());
    EXPECT_EQ(focused(), nullptr);  // no ring until a key asks for it
    auto items =
        childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(runningLayer<HelloWorld>()));
    ASSERT_EQ(items.size(), 6u);
    mv::MenuItem *moreApps = items[0], *soundToggle = items[1], *musicToggle = items[2],
                 *play = items[3], *shop = items[4], *privacy = items[5];
    // The first key shows the focus on the play button, whichever key it is.
    expectFocusWalk(h, {{Key::Down, play},
                        {Key::Left, shop},
                        {Key::Up, musicToggle},
                        {Key::Up, musicToggle},
                        {Key::Down, shop},
                        {Key::Down, soundToggle},
                        {Key::Right, play},
                        {Key::Right, play},
                        {Key::Left, shop},
                        {Key::Left, moreApps},
                        {Key::Down, privacy},
                        {Key::Left, privacy},
                        {Key::Up, moreApps},
                        {Key::Down, privacy},
                        {Key::Right, soundToggle}});
    // Enter presses the focused toggle, as a tap does.
    ASSERT_EQ(dynamic_cast<mv::MenuItemToggle*>(soundToggle)->getSelectedIndex(), 0u);
    press(h, Key::Enter);
    EXPECT_EQ(dynamic_cast<mv::MenuItemToggle*>(soundToggle)->getSelectedIndex(), 1u);
    EXPECT_FALSE(mv::SettingsStore::shared().getBool("sound"));
    // A touch hides the ring; the next arrow shows it where it was.
    h.tap(mv::Vec2(1, 1079));
    EXPECT_EQ(focused(), nullptr);
    press(h, Key::Up);
    EXPECT_EQ(focused(), soundToggle);
}

TEST(MenuFocusTest, LevelSelectPassesOverLockedLevels) {
    mv::test::EngineTestHarness h(mv::Size(1920, 1080));
    mv::SettingsStore::shared().setInt("unlocked", 15);
    h.run(LevelSelectScene::createScene());
    auto* layer = runningLayer<LevelSelectScene>();
    auto levels = childrenOfType<mv::Button>(layer);
    ASSERT_EQ(levels.size(), 14u);
    auto level = [&levels](int n) { return levels.at(static_cast<size_t>(n - 1)); };
    mv::Node* exit = childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(layer)).at(0);
    expectFocusWalk(h, {{Key::Right, level(1)},
                        {Key::Right, level(2)},
                        {Key::Down, level(7)},
                        {Key::Down, level(12)},
                        {Key::Down, level(12)},
                        {Key::Right, level(13)},
                        {Key::Right, level(14)},
                        {Key::Right, exit},
                        {Key::Up, level(10)},
                        {Key::Right, level(10)},
                        {Key::Up, level(5)},
                        {Key::Left, level(4)}});
    press(h, Key::Enter);
    EXPECT_EQ(mv::SettingsStore::shared().getInt("level"), 4);

    // On a first run only level 1 and the exit can take the focus.
    mv::SettingsStore::shared().setInt("unlocked", 1);
    restartDirector();
    h.run(LevelSelectScene::createScene());
    layer = runningLayer<LevelSelectScene>();
    levels = childrenOfType<mv::Button>(layer);
    exit = childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(layer)).at(0);
    expectFocusWalk(h, {{Key::Up, levels[0]},
                        {Key::Right, exit},
                        {Key::Right, exit},
                        {Key::Left, levels[0]},
                        {Key::Down, exit}});
}

class ShopFocusTest : public ShopFixture {};

TEST_F(ShopFocusTest, WaresForSaleTakeTheFocusAndEnterBuysThem) {
    openShop({.coins = 100});
    // Model 3 stays locked until model 2 is bought.
    expectFocusWalk(h, {{Key::Left, button(Exit)},
                        {Key::Left, button(VideoOffer)},
                        {Key::Up, button(Tank2)},
                        {Key::Right, button(Armor)},
                        {Key::Right, button(Exit)},
                        {Key::Up, button(Armor)}});
    press(h, Key::Enter);
    EXPECT_TRUE(mv::SettingsStore::shared().getBool("radar"));
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 70);

    // Nothing for sale: only the exit, the video offer and the first model are
    // reachable, and an arrow goes to the nearest of them that way.
    openShop({.coins = 0});
    expectFocusWalk(h, {{Key::Up, button(Exit)},
                        {Key::Up, button(Tank1)},
                        {Key::Up, button(Tank1)},
                        {Key::Right, button(VideoOffer)},
                        {Key::Right, button(Exit)},
                        {Key::Left, button(VideoOffer)},
                        {Key::Left, button(Tank1)}});
}

TEST(MenuFocusTest, ResultScreen) {
    InstalledActivity activity;
    mv::test::EngineTestHarness h;
    mv::SettingsStore& store = mv::SettingsStore::shared();
    store.setBool("won", true);
    store.setInt("level", 2);
    store.setInt("unlocked", 2);
    h.run(GameOverScene::createScene());
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    auto* layer = scene->getChildByTag(GameOverScene::kTag);
    auto items = childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(layer));
    ASSERT_EQ(items.size(), 2u);
    expectFocusWalk(h, {{Key::Right, items[0]},
                        {Key::Right, items[1]},
                        {Key::Up, items[1]},
                        {Key::Left, items[0]}});
    press(h, Key::Right);
    press(h, Key::Enter);  // play the next level
    EXPECT_EQ(store.getInt("level"), 3);
}

TEST_F(ShopFocusTest, TheVideoOfferPanelKeepsTheFocusWhileOpen) {
    openShop({.coins = 5});
    expectFocusWalk(h, {{Key::Left, button(Exit)}, {Key::Left, button(VideoOffer)}});
    press(h, Key::Enter);  // opens the offer panel; the shop's own buttons go out of reach
    mv::Node* panel = shop->getChildByTag(SetupScene::kOfferPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(focused(), nullptr);
    auto* gradient = firstChildOfType<mv::LayerGradient>(panel);
    auto items = childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(gradient));
    ASSERT_EQ(items.size(), 2u);  // watch, close
    expectFocusWalk(h, {{Key::Left, items[0]},
                        {Key::Left, items[0]},
                        {Key::Down, items[1]},
                        {Key::Up, items[0]},
                        {Key::Right, items[1]}});
    press(h, Key::Enter);  // close
    EXPECT_EQ(shop->getChildByTag(SetupScene::kOfferPanelTag), nullptr);
    press(h, Key::Up);
    EXPECT_EQ(focused(), button(Exit));  // the shop's buttons again, from the first
}
