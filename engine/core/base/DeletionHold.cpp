#include "core/base/DeletionHold.h"

#include "core/base/Ref.h"

namespace mv {

namespace {

struct Held {
    int depth = 0;
    std::vector<Ref*> objects;
};

Held& held() {
    thread_local Held state;
    return state;
}

}  // namespace

DeletionHold::DeletionHold() {
    ++held().depth;
}

DeletionHold::~DeletionHold() {
    Held& state = held();
    if (--state.depth > 0)
        return;
    // Each kept object holds the reference it was released to nothing with
    // (see Ref::lastReleased): releasing it deletes it unless the pass took it
    // back; what that releases in turn goes at once, no hold being alive.
    std::vector<Ref*> objects;
    objects.swap(state.objects);
    for (Ref* object : objects)
        object->release();
    objects.clear();
    // The next hold reuses the room, unless a destructor held objects itself.
    if (state.objects.empty())
        state.objects.swap(objects);
}

bool DeletionHold::keep(Ref* object) {
    Held& state = held();
    if (state.depth == 0)
        return false;
    state.objects.push_back(object);
    return true;
}

}  // namespace mv
