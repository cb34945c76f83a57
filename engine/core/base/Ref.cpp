#include "core/base/Ref.h"

#include "core/base/AutoreleasePool.h"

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

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of a released object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a released object");
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

int Ref::liveObjectCount() {
    return gLiveObjects;
}

}  // namespace mv
