/*
 * Creates autoreleased touch listeners, which live on through the dispatcher's reference.
 */
#include "core/input/EventListenerTouchOneByOne.h"

namespace mv {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

}  // namespace mv
