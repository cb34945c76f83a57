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

void Ref::lastReleased() {
    if (!DeletionHold::keep(this))
        delete this;
}

int Ref::liveObjectCount() {
    return gLiveObjects;
}

}  // namespace mv
