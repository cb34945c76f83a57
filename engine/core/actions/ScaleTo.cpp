/*
 * Scales both axes from their own starting factors to one common factor.
 */
#include "core/actions/ScaleTo.h"

#include "core/nodes/Node.h"

namespace mv {

ScaleTo* ScaleTo::create(float duration, float scale) {
    auto* a = new ScaleTo(duration, scale);
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target)
        return;
    // The end factor is set exactly; before that, a node at (1, 2) going to 3 has (2, 2.5) at t =
    // 0.5.
    if (t >= 1.0f) {
        _target->setScale(_end);
        return;
    }
    _target->setScale(_startX + (_end - _startX) * t, _startY + (_end - _startY) * t);
}

}  // namespace mv
