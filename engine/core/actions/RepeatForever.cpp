/*
 * Drives one retained sequence round after round and never reports an end: the result of a step is
 * negative even when rounds were completed in it.
 */
#include "core/actions/RepeatForever.h"

#include "core/actions/Sequence.h"
#include "core/base/Prefetch.h"

namespace mv {

RepeatForever* RepeatForever::create(Sequence* sequence) {
    auto* a = new RepeatForever(sequence);
    a->autorelease();
    return a;
}

RepeatForever::RepeatForever(Sequence* sequence) : _inner(sequence) {
    _inner->retain();
}

RepeatForever::~RepeatForever() {
    _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    // A round of zero length would spin forever within one frame.
    if (_inner->getDuration() <= 0.0) {
        // Such a sequence gets one round per step instead.
        _inner->step(dt);
        _inner->restart();
        return -1.0;
    }
    // With rounds of 1.0 and dt = 2.5, two rounds finish and the third starts with 0.5.
    double left = dt;
    // A closure in the sequence may stop this action, which ends the loop.
    while (_target) {
        double rest = _inner->step(left);
        if (rest < 0)
            break;
        _inner->restart();
        left = rest;
        if (left <= 0)
            break;
    }
    return -1.0;
}

void RepeatForever::prepareStep() const {
    prefetchBytes(_inner, kActionBytes);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

}  // namespace mv
