#include "core/actions/CallFunc.h"

#include "core/actions/ActionManager.h"
#include "core/director/Director.h"

namespace mv {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc(std::move(function));
    a->autorelease();
    return a;
}

double CallFunc::step(double dt) {
    // The closure runs at the moment the previous step ended; `dt` of this
    // frame has passed since then.
    ActionManager& manager = Director::getInstance().getActionManager();
    double previous = manager.setStartOffset(dt);
    double left = FiniteTimeAction::step(dt);
    manager.setStartOffset(previous);
    return left;
}

void CallFunc::update(float) {
    if (_called)
        return;
    _called = true;
    if (_function) {
        // Keep the closure alive while it runs even if it stops this action.
        auto function = _function;
        function();
    }
}

}  // namespace mv
