// The scene stack and transitions.

#include <gtest/gtest.h>

#include "EngineTestHarness.h"
#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"
#include "core/nodes/TransitionScene.h"

using namespace mv;

namespace {
// A scene that adds one to the test's counter when made and takes one off when deleted, so `alive`
// tells how many are not yet freed.
class TrackedScene : public Scene {
  public:
    // The caller gets no reference of its own: once the autorelease pool lets go, the scene lives
    // only as long as something else, such as the director, holds it.
    static TrackedScene* create(int* alive) {
        auto* s = new TrackedScene(alive);
        s->init();
        s->autorelease();
        return s;
    }
    ~TrackedScene() override { --*_alive; }
    void onEnter() override {
        Scene::onEnter();
        // Counts every entry, so a scene that is returned to after a pop shows 2.
        ++entered;
    }
    int entered = 0;

  private:
    explicit TrackedScene(int* alive) : _alive(alive) { ++*_alive; }
    int* _alive;
};
}  // namespace

TEST(Director, PushKeepsTheSceneBelowAliveAndPausedAndPopReturnsToIt) {
    test::EngineTestHarness h;
    int alive = 0;
    TrackedScene* menu = TrackedScene::create(&alive);
    h.run(menu);
    Director& d = Director::getInstance();
    TrackedScene* over = TrackedScene::create(&alive);
    d.pushScene(over);
    // Scene changes are checked after a frame, here and below, since a requested change waits for
    // the director's next tick.
    h.step();
    EXPECT_EQ(d.getRunningScene(), over);
    EXPECT_EQ(d.getSceneStackSize(), 2u);
    EXPECT_FALSE(menu->isRunning());
    d.popScene();
    h.step();
    EXPECT_EQ(d.getRunningScene(), menu);
    EXPECT_EQ(menu->entered, 2);
    // Only the menu is left: the popped scene had no other holder and was freed.
    EXPECT_EQ(alive, 1);
}

TEST(Director, PoppingTheLastSceneEnds) {
    test::EngineTestHarness h;
    h.run(Scene::create());
    Director::getInstance().popScene();
    h.step();
    EXPECT_TRUE(Director::getInstance().isEnded());
}

TEST(Director, ATransitionIsTheRunningSceneWhileItPlaysThenTheOldSceneIsReleased) {
    for (auto make : {TransitionFlipX, TransitionFlipY, TransitionMoveInB}) {
        test::EngineTestHarness h;
        int alive = 0;
        TrackedScene* old = TrackedScene::create(&alive);
        old->addChild(Node::create(), 0, 55);
        h.run(old);
        Director& d = Director::getInstance();
        TrackedScene* next = TrackedScene::create(&alive);
        next->addChild(Node::create(), 0, 55);
        d.replaceScene(make(0.5f, next));
        h.step();
        ASSERT_TRUE(d.getRunningScene()->isTransition());
        // Both scenes have a child tagged 55, yet the lookup finds neither: while a transition
        // plays, the running scene is the transition itself, and their children are not its own.
        EXPECT_EQ(d.getRunningScene()->getChildByTag(55), nullptr);
        h.advance(0.5);
        h.step();
        EXPECT_EQ(d.getRunningScene(), next);
        EXPECT_EQ(alive, 1);
        // The new scene enters once in all; the handover at the end of the transition must not
        // enter it again.
        EXPECT_EQ(next->entered, 1);
        EXPECT_NE(d.getRunningScene()->getChildByTag(55), nullptr);
    }
}

TEST(Director, PushThroughATransitionKeepsTheSceneBelow) {
    test::EngineTestHarness h;
    int alive = 0;
    TrackedScene* menu = TrackedScene::create(&alive);
    h.run(menu);
    Director& d = Director::getInstance();
    d.pushScene(TransitionFlipY(0.5f, TrackedScene::create(&alive)));
    h.advance(0.6);
    EXPECT_EQ(d.getSceneStackSize(), 2u);
    // The menu and the pushed scene. The transition is not a TrackedScene, so it never counts.
    EXPECT_EQ(alive, 2);
    d.popScene();
    h.step();
    EXPECT_EQ(d.getRunningScene(), menu);
    EXPECT_EQ(alive, 1);
}

// Each trip pushes one scene and replaces it twice, which leaves the stack one deeper. Without the
// clearing, 50 trips would end with 51 scenes instead of 1.
TEST(Director, ClearingBelowKeepsTheStackBounded) {
    test::EngineTestHarness h;
    int alive = 0;
    h.run(TrackedScene::create(&alive));
    Director& d = Director::getInstance();
    for (int trip = 0; trip < 50; ++trip) {
        d.pushScene(TrackedScene::create(&alive));  // level select
        h.step();
        d.replaceScene(TrackedScene::create(&alive));  // level
        h.step();
        d.replaceScene(TransitionFlipX(0.5f, TrackedScene::create(&alive)));  // fresh main menu
        // Called in the same frame as the replacement, before the transition has had a tick to
        // take over.
        d.clearScenesBelowRunning();
        h.advance(0.6);
    }
    EXPECT_EQ(d.getSceneStackSize(), 1u);
    EXPECT_EQ(alive, 1);
}

TEST(Director, StoppedAnimationRunsNoFrames) {
    test::EngineTestHarness h;
    h.run(Scene::create());
    Director& d = Director::getInstance();
    uint64_t frames = d.getTotalFrames();
    d.stopAnimation();
    h.step(10);
    EXPECT_EQ(d.getTotalFrames(), frames);
    d.startAnimation();
    h.step();
    // Exactly one more frame: the ten steps made while stopped are not caught up.
    EXPECT_EQ(d.getTotalFrames(), frames + 1);
}
