#pragma once
// The pool that owns freshly created objects until the end of the frame.

#include <cstddef>
#include <vector>

namespace mv {

class Ref;

/// Holds one reference to each autoreleased object; `drain` drops them all.
/// The director drains it once per frame, after actions and schedules ran.
class AutoreleasePool {
  public:
    /// The process-wide pool.
    static AutoreleasePool& shared();
    /// Takes over one reference of `object`.
    void add(Ref* object);
    /// Releases every object added since the last drain (also those added while draining).
    void drain();
    /// Number of objects waiting to be released.
    size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
};

}  // namespace mv
