// Round trips from the main menu into play and back keep the scene stack bounded.

#include <gtest/gtest.h>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "level/GameScene.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"

using namespace screens_test;

namespace {

// Plays through the menus again and again and checks that the director's scene stack does not
// grow. The play button pushes the level select above the main menu, so the depth is 2 during a
// trip, and the way home must bring it back to 1. Trips start and end on the main menu, which lets
// them be chained. This constant and the next are places in the menus' child order, so an item
// added before the button shifts them.
constexpr size_t kPlayItem = 3;
constexpr size_t kHomeItem = 0;

class SceneStackTest : public ::testing::Test {
  protected:
    /// Main menu → level select → a finished level → home, through the real buttons.
    void roundTrip() {
        // Needs the main menu to be running. A failed ASSERT in here leaves only this helper, not
        // the test that called it.
        auto* menu = firstChildOfType<mv::Menu>(runningLayer<HelloWorld>());
        h.tap(childrenOfType<mv::MenuItem>(menu).at(kPlayItem)->getPosition());
        h.advance(0.6);
        ASSERT_NE(runningLayer<LevelSelectScene>(), nullptr);
        // The level replaces the level select and its end replaces the level by the
        // result screen; the result screen stands for both here.
        mv::SettingsStore::shared().setBool("won", false);
        // Replaces the level select and leaves the main menu below it, as a real level's end
        // would. The step after it lets the change take effect before the layer is looked up.
        mv::Director::getInstance().replaceScene(GameOverScene::createScene());
        h.step();
        auto* result = runningLayer<GameOverScene>();
        ASSERT_NE(result, nullptr);
        h.tap(childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(result))
                  .at(kHomeItem)
                  ->getPosition());
        h.advance(0.6);
        ASSERT_NE(runningLayer<HelloWorld>(), nullptr);
    }

    mv::test::EngineTestHarness h;
};

// A single scene left behind on each later trip would end at 1 + 49 = 50 instead of 1.
TEST_F(SceneStackTest, FiftyRoundTripsKeepTheDepthOfOne) {
    h.run(HelloWorld::createScene());
    roundTrip();
    const size_t depthAfterOne = mv::Director::getInstance().getSceneStackSize();
    EXPECT_EQ(depthAfterOne, 1u);
    for (int trip = 2; trip <= 50; ++trip) {
        roundTrip();
    }
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), depthAfterOne);
}

TEST_F(SceneStackTest, FiftyTripsThroughARealLevelAndItsPauseMenu) {
    mv::SettingsStore::shared().setInt("unlocked", 1);
    h.run(HelloWorld::createScene());
    for (int trip = 1; trip <= 50; ++trip) {
        SCOPED_TRACE(trip);
        auto* menu = firstChildOfType<mv::Menu>(runningLayer<HelloWorld>());
        h.tap(childrenOfType<mv::MenuItem>(menu).at(kPlayItem)->getPosition());
        h.advance(0.6);
        auto* levels = runningLayer<LevelSelectScene>();
        ASSERT_NE(levels, nullptr);
        // The child with tag 1 is the button of level 1, the one level that is open with
        // "unlocked" at 1.
        levels->enterLevel(levels->getChildByTag(1));
        h.advance(0.6);
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        auto* level = dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag));
        ASSERT_NE(level, nullptr);
        // Pausing comes first and gets a frame of its own, so that the level is left in its paused
        // state, as from the real pause menu.
        level->pauseCallback(nullptr);
        h.step();
        level->OpenMain(nullptr);
        h.advance(1.0);
        ASSERT_NE(runningLayer<HelloWorld>(), nullptr);
        // Checked on every trip, so the loop stops at the first one that leaves a scene behind,
        // and the trace gives its number.
        ASSERT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
    }
}

TEST_F(SceneStackTest, TheMenuBelowAPushedScreenStaysUntilAFreshMenuRuns) {
    h.run(HelloWorld::createScene());
    auto* menu = firstChildOfType<mv::Menu>(runningLayer<HelloWorld>());
    h.tap(childrenOfType<mv::MenuItem>(menu).at(kPlayItem)->getPosition());
    h.advance(0.6);
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 2u);
    // Back pops the level select and uncovers the menu that waited below, so no transition time is
    // needed before the checks.
    h.back();
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
}

}  // namespace
