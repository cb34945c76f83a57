#pragma once
// Reference counting for engine objects, with the two-step create convention:
// a static `create` allocates, initialises and autoreleases, so an object that
// nobody retains by the end of the frame is released when the pool drains.

#include <cassert>
#include <cstdint>

namespace mv {

/// Base of every reference-counted engine object. A new object has a count of 1,
/// owned by whoever called `new`; `autorelease` hands that reference to the
/// current autorelease pool.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Takes one reference.
    void retain() {
        assert(_referenceCount > 0 && "retain of a released object");
        ++_referenceCount;
    }
    /// Drops one reference; the object is deleted when the last one goes
    /// (at the end of a `DeletionHold` alive then).
    void release() {
        assert(_referenceCount > 0 && "release of a released object");
        if (--_referenceCount == 0)
            lastReleased();
    }
    /// Hands one reference to the autorelease pool, released at the end of the frame.
    Ref* autorelease();
    /// The current number of references.
    uint32_t getReferenceCount() const { return _referenceCount; }

    /// Number of Ref objects alive in the process (for leak checks in tests).
    static int liveObjectCount();

  protected:
    Ref();

  private:
    void lastReleased();

    uint32_t _referenceCount = 1;
};

/// Retains `p` when it is not null.
inline void safeRetain(Ref* p) {
    if (p)
        p->retain();
}
/// Releases `p` when it is not null.
inline void safeRelease(Ref* p) {
    if (p)
        p->release();
}

/// A strong, retaining pointer to a Ref-derived object.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { safeRetain(_p); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : _p(o._p) { safeRetain(_p); }
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { safeRelease(_p); }
    RefPtr& operator=(RefPtr o) noexcept {
        T* tmp = _p;
        _p = o._p;
        o._p = tmp;
        return *this;
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const RefPtr& o) const { return _p == o._p; }
    bool operator==(const T* o) const { return _p == o; }

  private:
    T* _p = nullptr;
};

}  // namespace mv
