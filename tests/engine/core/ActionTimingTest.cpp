// Action timing: every action ends on the first frame at which its elapsed
// time reaches its duration, sequences hand left-over time on, and loops that
// re-arm themselves keep their period.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "EngineTestHarness.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeTo.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateBy.h"
#include "core/actions/RotateTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"

using namespace mv;

namespace {

// Gives a test one node in a scene that is already running, so an action started on the node is
// stepped from the next harness frame on.
struct Fixture {
    test::EngineTestHarness harness{Size(800, 600)};
    Scene* scene = Scene::create();
    Node* node = Node::create();
    Fixture() {
        scene->addChild(node);
        harness.run(scene);
    }
    // Frames until `node` has no running action, counting from the start.
    int framesUntilIdle(float dt, int limit = 10000) {
        // The check follows the step, so an action that finishes in its first frame gives 1. The
        // limit turns an action that never ends into -1 instead of a hang.
        for (int frame = 1; frame <= limit; ++frame) {
            harness.step(1, dt);
            if (node->getNumberOfRunningActions() == 0)
                return frame;
        }
        return -1;
    }
};

struct TimingCase {
    const char* name;
    // A factory rather than a finished action, so that each action is created only after its
    // case's Fixture has been set up.
    std::function<Action*()> make;
    float dt;
    int endFrame;  // the action is started before frame 1 and first stepped in frame 1
};

}  // namespace

TEST(ActionTiming, EachActionEndsOnTheFrameItsTimeIsReached) {
    // The end frame is the duration divided by dt, rounded up: 1 / 0.016 is 62.5, so 63. For 0.7
    // at 0.1, float rounding must not cost an eighth frame. The four delays of 0.25 take 10 frames
    // only because left-over time is passed on; rounded up one by one they would take 3 frames
    // each, 12 in all.
    const TimingCase cases[] = {
        {"delay 1s at 60 Hz", [] { return DelayTime::create(1.0f); }, 1.0f / 60, 60},
        {"delay 1s at dt 0.016", [] { return DelayTime::create(1.0f); }, 0.016f, 63},
        {"delay 0.7s at dt 0.1", [] { return DelayTime::create(0.7f); }, 0.1f, 7},
        {"move-to 0.3s", [] { return MoveTo::create(0.3f, Vec2(10, 0)); }, 1.0f / 60, 18},
        {"move-by 0.4s", [] { return MoveBy::create(0.4f, Vec2(10, 0)); }, 1.0f / 60, 24},
        {"rotate-to 2s", [] { return RotateTo::create(2.0f, 90); }, 1.0f / 60, 120},
        {"rotate-by 1.5s", [] { return RotateBy::create(1.5f, 90); }, 1.0f / 60, 90},
        {"scale-to 1.5s", [] { return ScaleTo::create(1.5f, 0.5f); }, 1.0f / 60, 90},
        {"fade-out 0.4s", [] { return FadeOut::create(0.4f); }, 1.0f / 60, 24},
        {"sequence 0.5 + 0.5",
         [] {
             return Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.5f)});
         },
         1.0f / 60, 60},
        {"sequence 0.25 x 4 at dt 0.1",
         [] {
             return Sequence::create({DelayTime::create(0.25f), DelayTime::create(0.25f),
                                      DelayTime::create(0.25f), DelayTime::create(0.25f)});
         },
         0.1f, 10},
        {"instant call", [] { return CallFunc::create([] {}); }, 1.0f / 60, 1},
    };
    for (const TimingCase& c : cases) {
        // A new Fixture for each case, so no action or elapsed time carries over from the one
        // before.
        Fixture f;
        f.node->runAction(c.make());
        EXPECT_EQ(f.framesUntilIdle(c.dt), c.endFrame) << c.name;
    }
}

TEST(ActionTiming, ActionsReachTheirEndValuesExactly) {
    Fixture f;
    f.node->setPosition(5, 5);
    f.node->runAction(MoveBy::create(0.3f, Vec2(10, -4)));
    f.node->runAction(MoveBy::create(0.5f, Vec2(1, 1)));  // side by side: both add up
    f.node->runAction(RotateBy::create(0.3f, 20));
    f.node->runAction(FadeTo::create(0.2f, 100));
    // One second is past the longest action, 0.5 s. The moves add to the start (5, 5): x is 5 + 10
    // + 1 = 16 and y is 5 - 4 + 1 = 2.
    f.harness.advance(1.0);
    EXPECT_NEAR(f.node->getPositionX(), 16, 1e-4);  // float increments
    EXPECT_NEAR(f.node->getPositionY(), 2, 1e-4);
    EXPECT_FLOAT_EQ(f.node->getRotation(), 20);
    EXPECT_EQ(f.node->getOpacity(), 100);
}

TEST(ActionTiming, RotateToTakesTheShortWayRound) {
    Fixture f;
    f.node->setRotation(350);
    f.node->runAction(RotateTo::create(0.2f, 10));
    // From 350 to 10 the short way is +20, not -340. The turn lasts 12 frames, so after 6 it has
    // gone 10 degrees and stands at 360.
    f.harness.step(6);  // half-way
    EXPECT_NEAR(f.node->getRotation(), 360, 0.01);
    f.harness.step(6);
    // The end angle may be stored as 370 or as 10; the remainder makes both read as 10.
    EXPECT_NEAR(std::fmod(f.node->getRotation() + 360, 360), 10, 0.01);
}

TEST(ActionTiming, SequenceHandsLeftOverTimeToTheNextStep) {
    Fixture f;
    // dt 0.3: the delay of 0.5 ends in frame 2 with 0.1 left, which the move uses.
    f.node->runAction(
        Sequence::create({DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(100, 0))}));
    f.harness.step(2, 0.3f);
    EXPECT_NEAR(f.node->getPositionX(), 10, 1e-3);
    // The move is now 0.1 + 0.3 = 0.4 s into its one second, which is 40 of 100.
    f.harness.step(1, 0.3f);
    EXPECT_NEAR(f.node->getPositionX(), 40, 1e-3);
}

// A sequence holds its first steps itself and the rest apart: each step of
// a long one runs once, in order, wherever it is kept.
TEST(ActionTiming, EveryStepOfALongSequenceRunsOnceInOrder) {
    Fixture f;
    const Vec2 deltas[] = {{1, 0}, {0, 10}, {100, 0}, {0, 1000}, {-1, 0}};
    std::vector<FiniteTimeAction*> steps;
    for (const Vec2& d : deltas)
        steps.push_back(MoveBy::create(0.25f, d));
    f.node->runAction(Sequence::create(steps));
    Vec2 expected;
    for (const Vec2& d : deltas) {
        f.harness.step(1, 0.25f);
        expected += d;
        EXPECT_NEAR(f.node->getPositionX(), expected.x, 1e-3);
        EXPECT_NEAR(f.node->getPositionY(), expected.y, 1e-3);
    }
    EXPECT_EQ(f.node->getNumberOfRunningActions(), 0u);
}

// walk-style loop: a delay then a call that starts the same delay again.
static void arm(Node* node, float period, int* count) {
    // The last step of the sequence starts a new sequence on the same node. The lambda copies the
    // pointers, so the node and the counter must outlive the frames being stepped.
    node->runAction(Sequence::create({DelayTime::create(period), CallFunc::create([=] {
                                          ++*count;
                                          arm(node, period, count);
                                      })}));
}

TEST(ActionTiming, ReArmingLoopKeepsItsPeriodForTenMinutes) {
    for (float dt : {1.0f / 60, 0.016f, 0.033f}) {
        Fixture f;
        int count = 0;
        arm(f.node, 2.0f, &count);
        const double tenMinutes = 600.0;
        // Rounded up so that the full 600 s are covered; at 0.033 that is 18182 frames.
        auto frames = static_cast<int>(std::ceil(tenMinutes / dt));
        f.harness.step(frames, dt);
        // 600 s / 2 s = 300 calls. The 0.033 case is the strict one: 2 s is not a whole number of
        // frames, so a loop that dropped the left-over would need 61 frames a round and reach only
        // 298.
        EXPECT_EQ(count, 300) << "dt " << dt;
    }
}

TEST(ActionTiming, RepeatForeverKeepsPhase) {
    Fixture f;
    f.node->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(1.5f, Vec2(10, 0)), MoveTo::create(1.5f, Vec2(0, 0))})));
    // One round is 3 s, or 180 frames, so this plays 100 rounds. An error made in each round would
    // add up and show here.
    f.harness.step(180 * 100, 1.0f / 60);  // 300 s: back at the start exactly
    EXPECT_NEAR(f.node->getPositionX(), 0, 1e-3);
    // Another 90 frames are 1.5 s, exactly the first move of the next round, which ends at 10.
    f.harness.step(90);
    EXPECT_NEAR(f.node->getPositionX(), 10, 1e-3);
}

TEST(ActionTiming, StopAllActionsDropsAPendingCall) {
    Fixture f;
    bool called = false;
    f.node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    // Three frames are about 0.05 s, so the call is still pending when the actions are stopped.
    f.harness.step(3);
    f.node->stopAllActions();
    // Runs well past the moment the call was due, so a call that was merely delayed would show as
    // well.
    f.harness.advance(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(f.node->getNumberOfRunningActions(), 0u);
}

TEST(ActionTiming, ActionsOfANodeOutsideTheRunningSceneWait) {
    Fixture f;
    Node* loose = Node::create();
    // No parent holds the node while the frames run, so the test keeps a reference of its own
    // until the release at the end.
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    // Ten times the length of the move passes, and none of it may count while the node is outside
    // the scene.
    f.harness.advance(1.0);
    EXPECT_EQ(loose->getPositionX(), 0);
    f.scene->addChild(loose);  // enters the running scene: the move starts
    f.harness.advance(1.0);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);
    loose->release();
}

TEST(ActionTiming, AnActionStartedFromAnUpdateFirstStepsInTheNextFrame) {
    // Started from a schedule in frame 3, a move is first stepped in frame 4.
    Fixture f;
    int frame = 0;
    f.node->schedule(
        [&](float) {
            // The schedule runs on after frame 3, but the counter equals 3 only once, so only one
            // move is started.
            if (++frame == 3)
                f.node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
        },
        0.0f, "starter");
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        f.harness.step(1, 1.0f / 60);
        xs.push_back(f.node->getPosition().x);
    }
    // Index 2 is frame 3. The move covers 60 in one second, so each frame of 1/60 s after that
    // adds 1.
    EXPECT_FLOAT_EQ(xs[2], 0.0f);  // frame 3: started, not yet stepped
    EXPECT_NEAR(xs[3], 1.0f, 1e-4f);
    EXPECT_NEAR(xs[4], 2.0f, 1e-4f);
}
