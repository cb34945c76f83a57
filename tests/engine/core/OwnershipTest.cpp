// Reference counting and the autorelease pool.

#include <gtest/gtest.h>

#include "EngineTestHarness.h"
#include "core/base/AutoreleasePool.h"
#include "core/base/DeletionHold.h"
#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"

using namespace mv;

namespace {
// Checks when reference-counted nodes die, using a node that raises a counter in its constructor
// and lowers it in its destructor. Its create() hands the first reference to the autorelease pool,
// so a node survives the frame only if a parent or an explicit retain holds it. The counter
// belongs to the test and must outlive the nodes, which keep a pointer to it.
class Counted : public Node {
  public:
    static Counted* create(int* alive) {
        auto* n = new Counted(alive);
        n->autorelease();
        return n;
    }
    ~Counted() override { --*_alive; }

  private:
    explicit Counted(int* alive) : _alive(alive) { ++*_alive; }
    int* _alive;
};
}  // namespace

// Two nodes are made, but only the second has a parent when the pool is drained, so the count
// drops from 2 to 1.
TEST(Ownership, UnadoptedObjectsGoAtTheEndOfTheFrame) {
    test::EngineTestHarness h;
    int alive = 0;
    Counted::create(&alive);
    Scene* scene = Scene::create();
    scene->addChild(Counted::create(&alive));
    h.run(scene);
    EXPECT_EQ(alive, 1);  // the adopted one stays
}

TEST(Ownership, RemovingAChildReleasesItAndItsSubtree) {
    test::EngineTestHarness h;
    int alive = 0;
    Scene* scene = Scene::create();
    h.run(scene);
    Counted* parent = Counted::create(&alive);
    parent->addChild(Counted::create(&alive));
    scene->addChild(parent);
    // This frame drains the pool, leaving the scene as the parent's only owner. Without it the
    // pool would still hold both nodes and the removal below could not bring the count to 0 at
    // once.
    h.step();
    EXPECT_EQ(alive, 2);
    scene->removeChild(parent);
    EXPECT_EQ(alive, 0);
}

TEST(Ownership, ReplacedScenesAreReleasedWithEverythingInThem) {
    int baseline = 0;
    {
        test::EngineTestHarness h;
        // Taken with the harness up but before any scene exists, and compared after the harness is
        // gone, when its own objects may have gone too; hence "at most" and not "equal".
        baseline = Ref::liveObjectCount();
        int alive = 0;
        Scene* first = Scene::create();
        first->addChild(Counted::create(&alive));
        h.run(first);
        Director::getInstance().replaceScene(Scene::create());
        h.step();
        EXPECT_EQ(alive, 0);
    }
    EXPECT_LE(Ref::liveObjectCount(), baseline);
}

TEST(Ownership, AnObjectRetainedByAListOutlivesItsParent) {
    test::EngineTestHarness h;
    int alive = 0;
    Scene* scene = Scene::create();
    h.run(scene);
    Counted* kept = Counted::create(&alive);
    kept->retain();  // like the level's list of live zombies
    scene->addChild(kept);
    scene->removeChild(kept);
    h.step();
    // Parent and pool have both let go by now, so the explicit retain is the one reference left,
    // and the release below deletes the node immediately.
    EXPECT_EQ(alive, 1);
    kept->release();
    EXPECT_EQ(alive, 0);
}

#ifndef NDEBUG
// The refusal is a debug check, so the test is built only when NDEBUG is unset. The body runs in a
// child process, and its abort does not touch this one.
TEST(OwnershipDeathTest, ANodeRefusesASecondParent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            test::EngineTestHarness h;
            Node* first = Node::create();
            Node* second = Node::create();
            Node* child = Node::create();
            first->addChild(child);
            second->addChild(child);
        },
        "child already has a parent");
}
#endif

TEST(Ownership, AHeldObjectGoesWhenTheOutermostHoldEnds) {
    test::EngineTestHarness h;
    int alive = 0;
    Counted* a = Counted::create(&alive);
    Counted* b = Counted::create(&alive);
    Counted* child = Counted::create(&alive);
    for (Counted* n : {a, b, child})
        n->retain();
    b->addChild(child);
    child->release();
    AutoreleasePool::shared().drain();
    {
        DeletionHold outer;
        {
            DeletionHold inner;
            a->release();
            b->release();
        }
        EXPECT_EQ(alive, 3);  // the inner hold is not the outermost
    }
    // b's child, released by b's deletion, went at once.
    EXPECT_EQ(alive, 0);
    Counted* c = Counted::create(&alive);
    c->retain();
    AutoreleasePool::shared().drain();
    c->release();  // no hold: at once
    EXPECT_EQ(alive, 0);
}
