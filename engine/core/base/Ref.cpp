#include "core/base/Ref.h"

#include "core/base/AutoreleasePool.h"
#include "core/base/DeletionHold.h"

namespace mv {

namespace {
int gLiveObjects = 0;
}

Ref::Ref() {
    ++gLiveObjects;
}

Ref::~Ref() {
    --gLiveObjects;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

// Under a hold the last reference becomes the hold's: code of the pass may
// still adopt the object again (a closure that moves its own node), and the
// hold's release at its end then deletes only what nobody took back.
void Ref::lastReleased() {
    if (DeletionHold::keep(this))
        _referenceCount = 1;
    else
        delete this;
}

int Ref::liveObjectCount() {
    return gLiveObjects;
}

}  // namespace mv
