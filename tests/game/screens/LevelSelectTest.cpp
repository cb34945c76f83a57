// The level select: the grid, the unlock rule, the number labels, entering and leaving.

#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "core/director/Director.h"
#include "core/input/InputEvent.h"
#include "core/menus/Button.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "core/nodes/Label.h"
#include "core/render/RenderView.h"
#include "level/GameScene.h"
#include "screens/LevelSelectScene.h"

using namespace screens_test;

namespace {

constexpr mv::Color4B kBlue{0, 0, 255, 255};
constexpr mv::Color4B kBlack{0, 0, 0, 255};

class LevelSelectTest : public ::testing::Test {
  protected:
    // Stores `unlocked` before the scene is created, so that the grid is built from it, and
    // returns the layer now running.
    LevelSelectScene* open(int unlocked) {
        mv::SettingsStore::shared().setInt("unlocked", unlocked);
        h.run(LevelSelectScene::createScene());
        return runningLayer<LevelSelectScene>();
    }
    /// Opens the level select over a plain scene, as the main menu does.
    void openPushed() {
        // The plain scene gives a pop something to fall back to: the stack holds two scenes here
        // and one after leaving.
        h.run(mv::Scene::create());
        mv::Director::getInstance().pushScene(LevelSelectScene::createScene());
        // One frame makes the pushed scene the running one; the callers look for its layer right
        // after this.
        h.step();
    }
    // The tests index this list by level number minus one, so it relies on the buttons being added
    // in level order; the tag check in the first test guards that.
    static std::vector<mv::Button*> buttons(LevelSelectScene* layer) {
        return childrenOfType<mv::Button>(layer);
    }
    static mv::MenuItem* exitItem(LevelSelectScene* layer) {
        return firstChildOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(layer));
    }

    mv::test::EngineTestHarness h{mv::Size(1920, 1080)};
};

TEST_F(LevelSelectTest, LevelsUpToTheUnlockedOneAreOpenAndBlue) {
    // Covers values below the first level, inside the range, at its end and beyond it: -3 and 0
    // still open level 1, while 15 and 99 open no more than the 14 buttons there are.
    for (int unlocked : {-3, 0, 1, 7, 14, 15, 99}) {
        SCOPED_TRACE(unlocked);
        auto all = buttons(open(unlocked));
        ASSERT_EQ(all.size(), 14u);
        for (int level = 1; level <= 14; ++level) {
            mv::Button* button = all[static_cast<size_t>(level - 1)];
            // Level 1 is always open, whatever the store holds.
            const bool open = level <= std::max(unlocked, 1);
            EXPECT_EQ(button->getTag(), level);
            EXPECT_EQ(button->isEnabled(), open) << level;
            EXPECT_EQ(button->isBright(), open) << level;
            auto* label = firstChildOfType<mv::Label>(button);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), std::to_string(level));
            EXPECT_EQ(label->getTextColor(), open ? kBlue : kBlack) << level;
        }
        // Drops the scene so that the next round builds a new grid from the next stored value.
        restartDirector();
    }
}

// The cells are five to a row, 320 apart from x = 320, with rows 270 apart going down from y =
// 810. Level 14 is the fourth in the third row: x = 320 + 3 * 320 = 1280, y = 810 - 2 * 270 = 270.
TEST_F(LevelSelectTest, GridOnAFullHdScreen) {
    auto* layer = open(1);
    auto all = buttons(layer);
    ASSERT_EQ(all.size(), 14u);
    struct Cell {
        int level;
        float x, y;
    };
    for (const Cell& c : {Cell{1, 320, 810}, Cell{5, 1600, 810}, Cell{6, 320, 540},
                          Cell{10, 1600, 540}, Cell{11, 320, 270}, Cell{14, 1280, 270}}) {
        mv::Button* button = all[static_cast<size_t>(c.level - 1)];
        EXPECT_NEAR(button->getPositionX(), c.x, 0.01f) << c.level;
        EXPECT_NEAR(button->getPositionY(), c.y, 0.01f) << c.level;
    }
    for (mv::Button* button : all) {
        EXPECT_EQ(button->getContentSize(), mv::Size(180, 180));
        EXPECT_EQ(button->getScale(), 1.0f);
        auto* label = firstChildOfType<mv::Label>(button);
        // Half of the 180 point button, so the number sits in its middle.
        EXPECT_EQ(label->getPosition(), mv::Vec2(90, 90));
    }
    // The exit item takes the cell after level 14, the fifth of the last row, and is shown as wide
    // as a level button.
    mv::MenuItem* exit = exitItem(layer);
    ASSERT_NE(exit, nullptr);
    EXPECT_NEAR(exit->getPositionX(), 1600.0f, 0.01f);
    EXPECT_NEAR(exit->getPositionY(), 270.0f, 0.01f);
    EXPECT_NEAR(shownWidth(exit), 180.0f, 0.01f);
    EXPECT_EQ(visibleSize, mv::Size(1920, 1080));
}

TEST_F(LevelSelectTest, NumberLabelFillsThreeQuartersOfTheLongerSide) {
    struct Case {
        mv::Size label;
        float expected;
    };
    const mv::Size button(100, 200);
    // The label's longer side is scaled to three quarters of the same side of the button: 12 x 10
    // gives 75 / 12 = 6.25 by width, 10 x 12 gives 150 / 12 = 12.5 by height. A square label goes
    // by width, 75 / 10 = 7.5; by height it would be 15.
    for (const Case& c : {Case{{10, 10}, 7.5f}, Case{{12, 10}, 6.25f}, Case{{10, 12}, 12.5f},
                          Case{{10, 10.5f}, 150.0f / 10.5f}}) {
        EXPECT_FLOAT_EQ(LevelSelectScene::numberLabelScale(c.label, button), c.expected)
            << c.label.width << " x " << c.label.height;
    }
    // The same rule on a real button, whichever side of the digit is longer: 0.75 * 180 = 135.
    auto* label = firstChildOfType<mv::Label>(buttons(open(1))[0]);
    const mv::Size size = label->getContentSize();
    const float longer = size.height > size.width ? shownHeight(label) : shownWidth(label);
    EXPECT_NEAR(longer, 135.0f, 0.01f);
}

TEST_F(LevelSelectTest, PressingAnOpenLevelStoresItsNumber) {
    auto all = buttons(open(14));
    // Created after `open`, so that the write of `unlocked` is not among the events compared
    // below.
    SettingsLog log;
    h.tap(all[6]->getPosition());
    // Only the first two events are pinned: the level number has to be stored and flushed before
    // anything else is written.
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[0], "level=7");
    EXPECT_EQ(log.events[1], "flush");
    EXPECT_EQ(mv::SettingsStore::shared().getInt("level"), 7);
    // Gives the change of scene time to finish before the running scene is examined.
    h.advance(0.6);
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    EXPECT_NE(dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag)), nullptr);
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u) << "replaced, not pushed";
}

TEST_F(LevelSelectTest, ALockedLevelIgnoresTheTap) {
    auto all = buttons(open(3));
    SettingsLog log;
    // Index 3 is level 4, the first locked one when three are unlocked.
    h.tap(all[3]->getPosition());
    EXPECT_TRUE(log.events.empty());
    EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr);
}

TEST_F(LevelSelectTest, ExitAndBackKeyPopToTheScreenBelow) {
    openPushed();
    auto* layer = runningLayer<LevelSelectScene>();
    ASSERT_NE(layer, nullptr);
    h.tap(exitItem(layer)->getPosition());
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_EQ(runningLayer<LevelSelectScene>(), nullptr);

    // The exit tap has already popped the screen, so the back key gets a newly built stack of two
    // scenes.
    restartDirector();
    openPushed();
    h.back();
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_EQ(runningLayer<LevelSelectScene>(), nullptr);
}

// Taps and back presses that arrive in one frame, as a quick double tap or an
// impatient player makes them.
void tapTwiceInOneFrame(mv::Vec2 designPoint) {
    // Only queues the events; the caller has to step the harness, and that single step then
    // delivers both taps. Queued touches are in pixels, hence the conversion from design points.
    mv::Director& director = mv::Director::getInstance();
    const mv::Vec2 pixel = director.getRenderView()->getWorldToPixel().apply(designPoint);
    for (int i = 0; i < 2; ++i) {
        director.queueInput({mv::InputEvent::Type::TouchBegan, pixel, mv::KeyCode::None});
        director.queueInput({mv::InputEvent::Type::TouchEnded, pixel, mv::KeyCode::None});
    }
}

void backTwiceInOneFrame() {
    // Press and release are queued twice without a frame between them, so the second pair arrives
    // before the first has changed the scene.
    for (int i = 0; i < 2; ++i) {
        mv::Director::getInstance().queueInput(
            {mv::InputEvent::Type::KeyPressed, {}, mv::KeyCode::Back});
        mv::Director::getInstance().queueInput(
            {mv::InputEvent::Type::KeyReleased, {}, mv::KeyCode::Back});
    }
}

// Leaving twice would pop the plain scene below as well, and with the stack empty the game would
// end. One scene left and a director that has not ended show that the second request was ignored.
TEST_F(LevelSelectTest, TwoTapsOrBackPressesInOneFrameLeaveOnce) {
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "exit button" : "back key");
        openPushed();
        auto* layer = runningLayer<LevelSelectScene>();
        ASSERT_NE(layer, nullptr);
        if (tap)
            tapTwiceInOneFrame(exitItem(layer)->getPosition());
        else
            backTwiceInOneFrame();
        h.step();
        EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
        EXPECT_FALSE(mv::Director::getInstance().isEnded()) << "the game must not quit";
        restartDirector();
    }
}

TEST_F(LevelSelectTest, TwoTapsOnALevelInOneFrameStartOneLevelAndOneMusic) {
    // Music has to be on, or no loop would be started and the count below could not tell one level
    // start from two.
    mv::SettingsStore::shared().setBool("music", true);
    auto all = buttons(open(14));
    // Forgets what was played up to here, so that only sounds following the taps are counted.
    h.audio().clear();
    SettingsLog log;
    tapTwiceInOneFrame(all[2]->getPosition());
    h.step();
    h.advance(0.6);
    // The whole log is compared, so a second store or flush caused by the second tap fails here.
    EXPECT_EQ(log.events, (std::vector<std::string>{"level=3", "flush"}));
    // Looped plays stand for music and one-shot sounds are skipped; two level starts would give
    // two loops.
    int loops = 0;
    for (const auto& play : h.audio().plays)
        loops += play.loop ? 1 : 0;
    EXPECT_EQ(loops, 1);
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    EXPECT_NE(dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag)), nullptr);
}

}  // namespace
