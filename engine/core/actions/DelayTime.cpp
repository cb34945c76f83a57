/*
 * Creates autoreleased delays, whose only effect is the time they take.
 */
#include "core/actions/DelayTime.h"

namespace mv {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime(duration);
    a->autorelease();
    return a;
}

}  // namespace mv
