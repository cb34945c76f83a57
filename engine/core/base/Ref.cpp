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

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

int Ref::liveObjectCount() {
    return gLiveObjects;
}

}  // namespace mv
