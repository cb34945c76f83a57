/*
 * Creates autoreleased key listeners; registering one with the dispatcher keeps it alive.
 */
#include "core/input/EventListenerKeyboard.h"

namespace mv {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace mv
