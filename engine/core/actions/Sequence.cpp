/*
 * Runs a list of retained actions in order on one target. A cursor marks the current action and a
 * flag tells whether it was started; each step feeds time to that action and hands what is left to
 * the next. A negative result means still running, any other is the time left after the last
 * action.
 */
#include "core/actions/Sequence.h"

#include "core/base/Prefetch.h"

namespace mv {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Sequence(actions.begin(), actions.size());
    s->autorelease();
    return s;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence(actions.data(), actions.size());
    s->autorelease();
    return s;
}

Sequence::Sequence(FiniteTimeAction* const* actions, size_t count)
    : _count(static_cast<uint32_t>(count)) {
    for (size_t i = 0; i < _count; ++i) {
        if (i < kHeld)
            _held[i] = actions[i];
        else
            _more.push_back(actions[i]);
        // An action listed twice gets two references, matching the destructor's release per entry.
        actions[i]->retain();
    }
}

Sequence::~Sequence() {
    for (size_t i = 0; i < _count; ++i)
        at(i)->release();
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Only the cursor is reset here; the actions themselves are started when their turn comes.
    _current = 0;
    _currentStarted = false;
}

void Sequence::restart() {
    startWithTarget(_target);
}

double Sequence::getDuration() const {
    double total = 0;
    for (size_t i = 0; i < _count; ++i)
        total += at(i)->getDuration();
    return total;
}

double Sequence::step(double dt) {
    // A finished sequence uses no time and hands all of it back.
    if (_done)
        return dt;
    double left = dt;
    while (_current < _count) {
        FiniteTimeAction* action = at(_current);
        if (!_currentStarted) {
            if (!_target)
                return -1.0;  // stopped by a previous step's closure
            // Starting late lets an action read the node as the earlier ones left it, such as the
            // position from which a move begins.
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        // Keep this sequence alive: a step's closure may stop it.
        retain();
        // With actions of 0.3 and 0.5 and dt = 0.4, the first returns 0.1 and the second starts
        // with that.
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

void Sequence::prepareStep() const {
    if (_current < _count)
        prefetchBytes(at(_current), kActionBytes);
}

void Sequence::stop() {
    // An action whose turn has not come was not started in this round, so there is nothing to
    // stop.
    if (_current < _count && _currentStarted)
        at(_current)->stop();
    Action::stop();
}

}  // namespace mv
