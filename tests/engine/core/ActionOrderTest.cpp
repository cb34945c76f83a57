// The order in which actions step: node by node in the order in which the
// nodes got their first action (a node whose actions have all ended starts
// again at the back), each node's actions in the order they were started; a
// paused node or an action stopped earlier in the same frame does not step;
// a node or action a closure destroys goes when the frame's pass ends.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineTestHarness.h"
#include "core/actions/Action.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"

using namespace mv;

namespace {

std::string gLog;

// Writes its letter at every step; ends after `steps` steps.
class LogAction : public Action {
  public:
    static LogAction* make(char letter, int steps, std::function<void()> hook = {},
                           bool logsDeletion = false) {
        auto* action = new LogAction();
        action->_letter = letter;
        action->_logsDeletion = logsDeletion;
        action->_left = steps;
        action->_hook = std::move(hook);
        action->autorelease();
        return action;
    }
    ~LogAction() override {
        if (_logsDeletion)
            gLog += std::string("~") + _letter;
    }
    double step(double) override {
        gLog += _letter;
        if (_hook)
            _hook();
        if (--_left > 0)
            return -1.0;
        _done = true;
        return 0.0;
    }

  private:
    char _letter = '?';
    bool _logsDeletion = false;
    int _left = 1;
    std::function<void()> _hook;
};

// A node that writes its letter when it is deleted.
class LoggedNode : public Node {
  public:
    static LoggedNode* make(char letter) {
        auto* node = new LoggedNode();
        node->_letter = letter;
        node->autorelease();
        return node;
    }
    ~LoggedNode() override { gLog += std::string("~") + _letter; }

  private:
    char _letter = '?';
};

}  // namespace

TEST(ActionOrder, NodesStepInTheOrderOfTheirFirstActionAndKeepTheirPauses) {
    test::EngineTestHarness harness{Size(400, 300)};
    Scene* scene = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    for (Node* n : {a, b, c, d})
        scene->addChild(n);
    harness.run(scene);
    auto frame = [&] {
        gLog.clear();
        harness.step();
        return gLog;
    };
    a->runAction(LogAction::make('A', 100));
    b->runAction(LogAction::make('B', 1));
    c->runAction(LogAction::make('C', 100));
    d->runAction(LogAction::make('D', 100));
    EXPECT_EQ(frame(), "ABCD");
    EXPECT_EQ(frame(), "ACD");  // b's only action ended
    b->runAction(LogAction::make('B', 100));
    EXPECT_EQ(frame(), "ACDB");  // b starts again at the back
    c->pause();                  // c and d moved up when b's place went
    EXPECT_EQ(frame(), "ADB");
    c->resume();
    d->pause();
    EXPECT_EQ(frame(), "ACB");
    d->resume();
    a->runAction(LogAction::make('a', 1, [&] { c->stopAllActions(); }));
    EXPECT_EQ(frame(), "AaDB");  // c's action was stopped before its turn
    c->runAction(LogAction::make('C', 100));
    EXPECT_EQ(frame(), "ADBC");
    // An action stopped and started again on its node by an earlier node's
    // step still takes its turn in that frame, and then steps from its new place.
    LogAction* again = LogAction::make('E', 100);
    again->retain();
    d->runAction(again);
    EXPECT_EQ(frame(), "ADEBC");
    a->runAction(LogAction::make('a', 1, [&] {
        d->stopAction(again);
        d->runAction(again);
    }));
    EXPECT_EQ(frame(), "AaDEBC");
    EXPECT_EQ(frame(), "ADEBC");
    again->release();
}

TEST(ActionOrder, WhatAClosureDestroysGoesWhenThePassEnds) {
    test::EngineTestHarness harness{Size(400, 300)};
    Scene* scene = Scene::create();
    Node* a = Node::create();
    LoggedNode* b = LoggedNode::make('b');
    LoggedNode* c = LoggedNode::make('c');
    Node* d = Node::create();
    for (Node* n : {a, static_cast<Node*>(b), static_cast<Node*>(c), d})
        scene->addChild(n);
    harness.run(scene);
    a->runAction(LogAction::make('A', 100));
    b->runAction(LogAction::make('B', 100));
    c->runAction(LogAction::make('C', 100));
    d->runAction(LogAction::make('D', 100));
    Action* e = d->runAction(LogAction::make('E', 100, {}, true));
    harness.step();
    // Before b, c and d take their turn, a's closure takes b and c out of the
    // scene (their parent held their only references; c keeps its actions,
    // paused) and stops d's second action, which nothing else holds. They are
    // all deleted after d's first action stepped, in the order they went.
    a->runAction(LogAction::make('a', 1, [&] {
        b->removeFromParentAndCleanup(true);
        c->removeFromParentAndCleanup(false);
        d->stopAction(e);
    }));
    gLog.clear();
    harness.step();
    EXPECT_EQ(gLog, "AaD~b~c~E");
    gLog.clear();
    harness.step();
    EXPECT_EQ(gLog, "AD");
}

// A closure may move its own node to another parent without holding it: the
// node, released to nothing for a moment, lives on with its new parent.
TEST(ActionOrder, ANodeItsClosureMovesToAnotherParentLivesOn) {
    test::EngineTestHarness harness{Size(400, 300)};
    Scene* scene = Scene::create();
    Node* from = Node::create();
    Node* to = Node::create();
    LoggedNode* moved = LoggedNode::make('m');
    scene->addChild(from);
    scene->addChild(to);
    from->addChild(moved);
    harness.run(scene);
    moved->runAction(LogAction::make('a', 1, [&] {
        moved->removeFromParentAndCleanup(false);
        to->addChild(moved);
    }));
    gLog.clear();
    harness.step();
    harness.step();
    EXPECT_EQ(gLog.find('~'), std::string::npos) << gLog;
    ASSERT_EQ(to->getChildren().size(), 1u);
    EXPECT_EQ(to->getChildren()[0], moved);
    EXPECT_EQ(moved->getParent(), to);
    EXPECT_TRUE(from->getChildren().empty());
}
