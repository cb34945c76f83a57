#include "core/actions/Sequence.h"

namespace mv {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence(actions);
    s->autorelease();
    return s;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : _actions(actions) {
    for (FiniteTimeAction* a : _actions)
        a->retain();
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions)
        a->release();
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::restart() {
    startWithTarget(_target);
}

double Sequence::getDuration() const {
    double total = 0;
    for (const FiniteTimeAction* a : _actions)
        total += a->getDuration();
    return total;
}

double Sequence::step(double dt) {
    if (_done)
        return dt;
    double left = dt;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            if (!_target)
                return -1.0;  // stopped by a previous step's closure
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        // Keep this sequence alive: a step's closure may stop it.
        retain();
        double rest = action->step(left);
        bool stopped = _target == nullptr;
        release();
        if (rest < 0)
            return -1.0;
        left = rest;
        ++_current;
        _currentStarted = false;
        if (stopped)
            return -1.0;
    }
    _done = true;
    return left;
}

void Sequence::stop() {
    if (_current < _actions.size() && _currentStarted)
        _actions[_current]->stop();
    Action::stop();
}

}  // namespace mv
