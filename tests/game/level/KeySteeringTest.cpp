// Keyboard and gamepad play in a level: held directions steer the hero as taps
// ahead of it would, the pause keys open the pause menu, and while the level
// runs the keys move no menu focus.

#include <gtest/gtest.h>

#include <vector>

#include "LevelTestFixture.h"
#include "core/director/Director.h"
#include "core/menus/Menu.h"
#include "level/KeySteering.h"

namespace {

// The level's child with this tag is the pause panel; it exists only while the pause menu is open.
constexpr int kPanelTag = 22;

// The event is only queued and takes effect in a later h.step(). A key pressed here counts as held
// until its release is queued too.
void key(mv::KeyCode code, bool pressed) {
    mv::InputEvent e;
    e.type = pressed ? mv::InputEvent::Type::KeyPressed : mv::InputEvent::Type::KeyReleased;
    e.key = code;
    mv::Director::getInstance().queueInput(e);
}

mv::Node* focused() {
    mv::Director& director = mv::Director::getInstance();
    return director.getFocusNavigator().focused(director.getRunningScene());
}

}  // namespace

// Diagonals are scaled to length one, so the goal is no farther away than on a straight path: Up
// and Right from (100, 100) with a reach of 40 give about (128.3, 128.3).
TEST(KeySteeringDirections, HeldKeysGiveAUnitDirectionAndAGoalAhead) {
    struct Case {
        std::vector<mv::KeyCode> held;
        mv::Vec2 direction;
    };
    const float d = 0.70710677f;
    const std::vector<Case> cases = {
        {{}, {0, 0}},
        {{mv::KeyCode::Right}, {1, 0}},
        {{mv::KeyCode::Left}, {-1, 0}},
        {{mv::KeyCode::Up}, {0, 1}},
        {{mv::KeyCode::Down}, {0, -1}},
        {{mv::KeyCode::Up, mv::KeyCode::Right}, {d, d}},
        {{mv::KeyCode::Down, mv::KeyCode::Left}, {-d, -d}},
        {{mv::KeyCode::Left, mv::KeyCode::Right}, {0, 0}},  // they cancel out
        {{mv::KeyCode::Left, mv::KeyCode::Right, mv::KeyCode::Up}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, since held keys would otherwise carry over into the next
        // one.
        KeySteering steering;
        for (mv::KeyCode k : c.held)
            EXPECT_TRUE(steering.key(k, true));
        const mv::Vec2 way = steering.direction();
        EXPECT_NEAR(way.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(way.y, c.direction.y, 1e-5f);
        mv::Vec2 goal;
        // With no direction left, as when Left and Right cancel out, goalFrom returns false to say
        // there is no goal.
        EXPECT_EQ(steering.goalFrom({100, 100}, 40, goal), !c.direction.isZero());
        if (!c.direction.isZero()) {
            EXPECT_NEAR(goal.x, 100 + 40 * c.direction.x, 1e-3f);
            EXPECT_NEAR(goal.y, 100 + 40 * c.direction.y, 1e-3f);
        }
    }
    KeySteering steering;
    // The result tells whether the key is one that steers. Enter is refused, while a release of
    // Right is accepted just like its press.
    EXPECT_FALSE(steering.key(mv::KeyCode::Enter, true));
    EXPECT_TRUE(steering.key(mv::KeyCode::Right, true));
    EXPECT_TRUE(steering.key(mv::KeyCode::Right, false));
    EXPECT_TRUE(steering.direction().isZero());
}

TEST_F(LevelTest, AHeldArrowWalksTheHeroAndItStopsSoonAfterTheRelease) {
    RunningLevel level = start();
    const mv::Vec2 spawn = level.hero()->getPosition();
    key(mv::KeyCode::Right, true);
    h.step(30);
    const mv::Vec2 moved = level.hero()->getPosition();
    EXPECT_GT(moved.x, spawn.x + 20);
    EXPECT_NEAR(moved.y, spawn.y, 0.5f);
    EXPECT_TRUE(level.hero()->isWalking());
    // The goal stays a little ahead of the hero, as a tap there would set it.
    EXPECT_GT(level.moveTarget().x, moved.x);
    key(mv::KeyCode::Right, false);
    h.step(60);
    const mv::Vec2 stopped = level.hero()->getPosition();
    // After the release the hero still walks to the last goal set ahead of it, so it may go on for
    // a short way but no farther than this.
    EXPECT_LT(stopped.x - moved.x, level.hero()->getBoundingBox().size.width + 20);
    // Ten more frames show that the hero has really come to rest and was not just slow.
    h.step(10);
    EXPECT_EQ(level.hero()->getPosition(), stopped);
    EXPECT_EQ(focused(), nullptr);  // the arrows stayed with the level
}

TEST_F(LevelTest, EveryPauseKeyOpensThePauseMenuOnceAndItsArrowsThenMoveTheFocus) {
    for (mv::KeyCode pause : {mv::KeyCode::Pause, mv::KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(pause));
        // The previous round leaves its level paused, so each pause key gets a new director and a
        // new level.
        restartDirector();
        RunningLevel level = start();
        // If Enter reached a button of the running level, the panel could open here and the checks
        // on the pause key would prove nothing.
        key(mv::KeyCode::Enter, true);  // no focus in a running level
        key(mv::KeyCode::Enter, false);
        h.step();
        EXPECT_EQ(focused(), nullptr);
        EXPECT_EQ(level.level()->getChildByTag(kPanelTag), nullptr);
        key(pause, true);
        key(pause, false);
        h.step();
        ASSERT_NE(level.level()->getChildByTag(kPanelTag), nullptr);
        EXPECT_TRUE(level.paused());
        // A second press must not act as a toggle and resume the level.
        key(pause, true);  // once open, the pause key changes nothing
        h.step();
        EXPECT_TRUE(level.paused());
        // A held direction does not walk the paused hero.
        const mv::Vec2 at = level.hero()->getPosition();
        key(mv::KeyCode::Right, true);
        h.step(20);
        EXPECT_EQ(level.hero()->getPosition(), at);
        // The same arrow that would steer a running hero now gives the focus to a button of the
        // panel.
        EXPECT_NE(focused(), nullptr);
        key(mv::KeyCode::Right, false);
        h.step();
    }
}

TEST_F(LevelTest, ThePausePanelsButtonsTakeTheFocusAndEnterResumes) {
    RunningLevel level = start();
    key(mv::KeyCode::Pause, true);
    key(mv::KeyCode::Pause, false);
    h.step();
    mv::Node* panel = level.level()->getChildByTag(kPanelTag);
    ASSERT_NE(panel, nullptr);
    std::vector<mv::Node*> items;  // home, resume, sound, music
    for (mv::Node* child : panel->getChildren())
        if (dynamic_cast<mv::Menu*>(child))
            items =
                std::vector<mv::Node*>(child->getChildren().begin(), child->getChildren().end());
    // Asserted, because the moves below index all four buttons.
    ASSERT_EQ(items.size(), 4u);
    struct Move {
        mv::KeyCode key;
        mv::Node* expected;
    };
    // The first arrow only places the focus, on home; the second moves it on to resume. A repeated
    // Up or Down has nothing farther that way and stays. The list ends on resume, so that the
    // Enter below presses that button.
    const std::vector<Move> moves = {
        {mv::KeyCode::Right, items[0]}, {mv::KeyCode::Right, items[1]},
        {mv::KeyCode::Up, items[3]},    {mv::KeyCode::Up, items[3]},
        {mv::KeyCode::Left, items[0]},  {mv::KeyCode::Down, items[2]},
        {mv::KeyCode::Down, items[2]},  {mv::KeyCode::Right, items[1]},
    };
    for (const Move& move : moves) {
        key(move.key, true);
        key(move.key, false);
        h.step();
        EXPECT_EQ(focused(), move.expected);
    }
    key(mv::KeyCode::Enter, true);
    key(mv::KeyCode::Enter, false);
    h.step();
    EXPECT_FALSE(level.paused());
    EXPECT_EQ(level.level()->getChildByTag(kPanelTag), nullptr);
    EXPECT_EQ(focused(), nullptr);  // the panel's buttons are gone
}

TEST_F(LevelTest, HoldingADirectionIntoTheEdgeStopsTheHeroWithOneStepSound) {
    RunningLevel level = start();
    h.audio().clear();
    key(mv::KeyCode::Left, true);
    h.step(400);  // far longer than the walk to the left edge
    const mv::Vec2 stopped = level.hero()->getPosition();
    // Left is still held during these frames, so the hero is pushed against the edge the whole
    // time and must neither move nor tremble.
    h.step(30);
    EXPECT_EQ(level.hero()->getPosition(), stopped);
    EXPECT_LT(stopped.x, fixture::kTile * 2);
    // The held key keeps asking for a goal beyond the edge. The sound belongs to the start of the
    // walk, so it must not play again for each blocked try.
    EXPECT_EQ(h.audio().playsOf("step.wav"), 1);
}
