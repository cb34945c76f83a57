/*
 * Adds to the current rotation only the part of the angle gained since the previous update.
 */
#include "core/actions/RotateBy.h"

#include "core/nodes/Node.h"

namespace mv {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new RotateBy(duration, deltaDegrees);
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Progress counts from zero on each start; a leftover 1 would make the first increments turn
    // backwards.
    _done_t = 0.0f;
}

void RotateBy::update(float t) {
    if (!_target)
        return;
    _target->setRotation(_target->getRotation() + _delta * (t - _done_t));
    _done_t = t;
}

}  // namespace mv
