#pragma once
// Deleting later: while a hold is alive on a thread, an object of that thread
// whose last reference goes is kept, whole, with that reference handed to the
// hold, and released when the outermost hold ends: deleted then, unless the
// pass took it back in the meantime. A pass over many objects that runs code
// able to release any of them (the closures of actions) then needs no
// reference of its own to each.

#include <vector>

namespace mv {

class Ref;

/// Keeps the objects released to nothing on this thread until it ends.
class DeletionHold {
  public:
    DeletionHold();
    /// The outermost hold releases what it kept, in the order the last
    /// references went.
    ~DeletionHold();
    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;

    /// Keeps `object`, released to nothing, for the end of the hold (its
    /// caller hands it the last reference); false when no hold is alive on
    /// this thread (the caller deletes it then).
    static bool keep(Ref* object);
};

}  // namespace mv
