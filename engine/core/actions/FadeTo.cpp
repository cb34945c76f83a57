/*
 * Fades opacity linearly from the value read at start to a fixed end value; the in and out
 * variants differ only in that end.
 */
#include "core/actions/FadeTo.h"

#include <cmath>

#include "core/nodes/Node.h"

namespace mv {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo(duration, opacity);
    a->autorelease();
    return a;
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn(duration);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut(duration);
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target)
        return;
    // The difference may be negative: from 255 to 0, t = 0.25 gives 191.25, stored as 191.
    float value =
        static_cast<float>(_start) + (static_cast<float>(_end) - static_cast<float>(_start)) * t;
    _target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace mv
