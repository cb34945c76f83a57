/*
 * Interpolates from the position read at start to a fixed end, overwriting any other movement made
 * meanwhile.
 */
#include "core/actions/MoveTo.h"

#include "core/nodes/Node.h"

namespace mv {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo(duration, position);
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target)
        return;
    // The last update sets the end itself, free of rounding.
    _target->setPosition(t >= 1.0f ? _end : _start + (_end - _start) * t);
}

}  // namespace mv
