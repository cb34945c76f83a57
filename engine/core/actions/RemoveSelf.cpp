/*
 * Detaches the target from its parent, with cleanup, on update; without a target nothing happens.
 */
#include "core/actions/RemoveSelf.h"

#include "core/nodes/Node.h"

namespace mv {

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::update(float) {
    if (Node* target = _target)
        target->removeFromParentAndCleanup(true);
}

}  // namespace mv
