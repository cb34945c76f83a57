/*
 * Adds only the share of the offset gained since the previous update, so changes made by others
 * survive.
 */
#include "core/actions/MoveBy.h"

#include "core/nodes/Node.h"

namespace mv {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy(duration, delta);
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done_t = 0.0f;
}

void MoveBy::update(float t) {
    if (!_target)
        return;
    // When t goes from 0.25 to 0.75, half of the offset is added.
    _target->setPosition(_target->getPosition() + _delta * (t - _done_t));
    _done_t = t;
}

}  // namespace mv
