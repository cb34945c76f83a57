// The order in which actions step: node by node in the order in which the
// nodes got their first action (a node whose actions have all ended starts
// again at the back), each node's actions in the order they were started; a
// paused node or an action stopped earlier in the same frame does not step.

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
    static LogAction* make(char letter, int steps, std::function<void()> hook = {}) {
        auto* action = new LogAction();
        action->_letter = letter;
        action->_left = steps;
        action->_hook = std::move(hook);
        action->autorelease();
        return action;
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
    int _left = 1;
    std::function<void()> _hook;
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
