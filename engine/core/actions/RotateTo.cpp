/*
 * Turns from the rotation read at start by a signed difference of at most half a turn.
 */
#include "core/actions/RotateTo.h"

#include <cmath>

#include "core/nodes/Node.h"

namespace mv {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo(duration, degrees);
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = target->getRotation();
    // From 350 to 10 the remainder is -340, corrected to 20, so the node ends at 370, the same
    // direction as 10.
    _diff = std::fmod(_end - _start, 360.0f);
    if (_diff > 180.0f)
        _diff -= 360.0f;
    if (_diff < -180.0f)
        _diff += 360.0f;
}

void RotateTo::update(float t) {
    if (!_target)
        return;
    _target->setRotation(t >= 1.0f ? _start + _diff : _start + _diff * t);
}

}  // namespace mv
